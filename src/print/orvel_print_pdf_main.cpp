// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-print-pdf FILE.dat [--chinese]: writes the printed channel list of a data file as PDF
// to standard output. orvel-cli runs it for `print`, so that orvel-cli itself needs no GUI
// library; it draws on Qt's offscreen platform and needs no display.

#include "channel_list_document.h"
#include "datafile/container.h"
#include "file_io.h"
#include "text/string_table.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <variant>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.removeAll(QStringLiteral("--chinese")) > 0)
        orvel::setLanguage(orvel::Language::Chinese);
    if (args.size() != 1) {
        std::fputs("Usage: orvel-print-pdf FILE.dat [--chinese] > LIST.pdf\n", stderr);
        return 1;
    }
    const QString path = args.front();
    const orvel::ReadFileResult read = orvel::readWholeFile(path);
    const auto* bytes = std::get_if<orvel::FileBytes>(&read);
    const orvel::DataFileReadResult file =
        bytes ? orvel::readDataFile(*bytes)
              : orvel::DataFileReadResult{orvel::DataFileError::Empty};
    const auto* data = std::get_if<orvel::DataFile>(&file);
    if (!data) {
        std::fprintf(stderr, "orvel-print-pdf: %s is not a data file that can be read\n",
                     path.toLocal8Bit().constData());
        return 2;
    }
    const QByteArray pdf = orvel::channelListPdf(
        {data->image, data->bandLimits, QFileInfo(path).fileName(), QDate::currentDate()});
    const bool written = std::fwrite(pdf.constData(), 1, std::size_t(pdf.size()), stdout) ==
                             std::size_t(pdf.size()) &&
                         std::fflush(stdout) == 0;
    return written ? 0 : 3;
}
