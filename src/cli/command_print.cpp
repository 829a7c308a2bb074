// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli print: the printed channel list as PDF. The drawing needs Qt's GUI library, which
// orvel-cli does not link; orvel-print-pdf, a helper installed with it, draws the document and
// orvel-cli writes it whole or not at all, as every output.

#include "cli_support.h"
#include "commands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvel::cli {

namespace {
const QString kHelper = QStringLiteral("orvel-print-pdf");

// Found from this program's folder (through /proc on Linux): beside it in the build tree, in
// Orvel's private folder where installed; else on the PATH.
QString helperPath() {
    const QFileInfo self(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    if (!self.filePath().isEmpty())
        for (const QString& folder :
             {QStringLiteral("."), QStringLiteral(ORVEL_HELPERS_FROM_BINDIR)}) {
            const QString candidate =
                QDir::cleanPath(QDir(self.absolutePath()).filePath(folder + u'/' + kHelper));
            if (QFileInfo(candidate).isExecutable())
                return candidate;
        }
    const QString onPath = QStandardPaths::findExecutable(kHelper);
    return onPath.isEmpty() ? kHelper : onPath;
}

void runPrint(const Arguments& args, std::ostream& out) {
    const QString output = outputPath(args);
    const QString input = args.positional.at(0);
    refuseOutputThatIsAnInput(output, {input});
    readDataFileAt(input); // the same checks and messages as every command that reads one

    QStringList helperArgs{input};
    if (args.has(QStringLiteral("chinese")))
        helperArgs << QStringLiteral("--chinese");
    QProcess helper;
    helper.start(helperPath(), helperArgs);
    if (!helper.waitForStarted())
        throw CommandFailure(
            ExitStatus::Failure,
            QStringLiteral("cannot run %1: %2").arg(helperPath(), helper.errorString()));
    helper.closeWriteChannel();
    helper.waitForFinished(-1);
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        throw CommandFailure(
            ExitStatus::Failure,
            QStringLiteral("the document could not be drawn: %1")
                .arg(QString::fromLocal8Bit(helper.readAllStandardError()).trimmed()));
    const QByteArray pdf = helper.readAllStandardOutput();
    writeOutputFile(
        output, std::span(reinterpret_cast<const Byte*>(pdf.constData()), std::size_t(pdf.size())),
        out);
}

} // namespace

Command printCommand() {
    return {.name = QStringLiteral("print"),
            .synopsis = QStringLiteral("FILE.dat -o LIST.pdf [--chinese]"),
            .summary = QStringLiteral("write a data file's channel list as a PDF document"),
            .description = QStringLiteral(
                R"(Writes the document the window prints: every channel in use with its name,
frequencies, tones, power and scan, then a last page with the VFO, the optional
features, the broadcast channels and the embedded message; each page headed by
the file name and today's date, and numbered. Needs no display: the document is
drawn by orvel-print-pdf, a helper installed with orvel-cli.

Options:
  -o, --output LIST.pdf   the file to write
  --chinese               the document's texts in Chinese
)"),
            .options = {kOutputOption, {QStringLiteral("chinese"), {}, {}}},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runPrint};
}

} // namespace orvel::cli
