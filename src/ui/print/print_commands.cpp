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
constexpr int kCannotWriteText = 1712;
constexpr int kNoPrintingText = 1721;

ChannelListSource sourceOf(const AppState& state) {
    return {state.image, state.bandLimits, QFileInfo(state.fileName).fileName(),
            QDate::currentDate()};
}

void warn(Prompter& prompter, const QString& text) {
    prompter.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                  PromptAnswer::Ok});
}

// The printing, or null after telling the user why there is none.
Printing* printingOrWarn(const PrintingLoader& printing, Prompter& prompter) {
    QString error;
    if (Printing* loaded = printing(&error))
        return loaded;
    warn(prompter, localText(kNoPrintingText) + QStringLiteral("\n\n") + error);
    return nullptr;
}
} // namespace

void printChannelList(QWidget* parent, const AppState& state, const PrintingLoader& printing,
                      Prompter& prompter) {
    if (Printing* loaded = printingOrWarn(printing, prompter)) {
        const ChannelListSource source = sourceOf(state);
        loaded->print(parent, source.fileName,
                      [&source](QPagedPaintDevice& target) { paintChannelList(source, target); });
    }
}

void previewChannelList(QWidget* parent, const AppState& state, const PrintingLoader& printing,
                        Prompter& prompter) {
    if (Printing* loaded = printingOrWarn(printing, prompter)) {
        const ChannelListSource source = sourceOf(state);
        loaded->preview(parent, source.fileName,
                        [&source](QPagedPaintDevice& target) { paintChannelList(source, target); });
    }
}

void exportChannelListPdf(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                          Prompter& prompter) {
    const QFileInfo current(state.fileName);
    const std::optional<QString> chosen =
        fileDialogs.savePdf(parent, current.completeBaseName() + QStringLiteral(".pdf"));
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const QByteArray pdf = channelListPdf(sourceOf(state));
    const auto* data = reinterpret_cast<const std::uint8_t*>(pdf.constData());
    if (const auto error = writeFileAtomically(path, std::span(data, std::size_t(pdf.size())))) {
        warn(prompter, localText(kCannotWriteText) + QStringLiteral("\n\n") +
                           QDir::toNativeSeparators(path) + QLatin1Char('\n') + error->reason);
    }
}

} // namespace orvel
