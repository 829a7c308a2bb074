// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_commands.h"

#include "app_state.h"
#include "channel_list_document.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "prompter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace orvel {

namespace {

ChannelListSource sourceOf(const AppState& state) {
    // Only the name part of the file is printed, and the date is the day the source is built,
    // shared by all its pages.
    return {state.image, state.bandLimits, QFileInfo(state.fileName).fileName(),
            QDate::currentDate()};
}
} // namespace

void printChannelList(QWidget* parent, const AppState& state, Printing& printing) {
    const ChannelListSource source = sourceOf(state);
    // The callback refers to a local, so it is valid only while this call runs.
    printing.print(parent, source.fileName,
                   [&source](QPagedPaintDevice& target) { paintChannelList(source, target); });
}

void previewChannelList(QWidget* parent, const AppState& state, Printing& printing) {
    const ChannelListSource source = sourceOf(state);
    printing.preview(parent, source.fileName,
                     [&source](QPagedPaintDevice& target) { paintChannelList(source, target); });
}

void exportChannelListPdf(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                          Prompter& prompter) {
    const QFileInfo current(state.fileName);
    const std::optional<QString> chosen =
        fileDialogs.savePdf(parent, current.completeBaseName() + QStringLiteral(".pdf"));
    // A cancelled or empty choice ends the command silently.
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // ".pdf" is added only when the name has no suffix: "list" becomes "list.pdf", while
    // "list.txt" stays as chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // The whole PDF is built in memory before anything is written.
    const QByteArray pdf = channelListPdf(sourceOf(state));
    const auto* data = reinterpret_cast<const std::uint8_t*>(pdf.constData());
    // An error result carries a reason, shown beneath the native form of the path.
    if (const auto error = writeFileAtomically(path, std::span(data, std::size_t(pdf.size())))) {
        prompter.ask({localText(Text::CannotWriteTheFile) + QStringLiteral("\n\n") +
                          QDir::toNativeSeparators(path) + QLatin1Char('\n') + error->reason,
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                      PromptAnswer::Ok});
    }
}

} // namespace orvel
