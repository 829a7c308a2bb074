#include "print_commands.h"

#include "app_state.h"
#include "channel_list_document.h"
#include "file_io.h"
#include "prompter.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace orvel {

namespace {
constexpr int kPdfFilterText = 1848, kExportPdfText = 1847, kCannotWriteText = 1712;

ChannelListSource sourceOf(const AppState& state) {
    return {state.image, state.bandLimits, QFileInfo(state.fileName).fileName(),
            QDate::currentDate()};
}
QString withoutAccessKey(QString text) {
    return text.remove(QLatin1Char('&')).remove(QStringLiteral("…"));
}
} // namespace

void printChannelList(QWidget* parent, const AppState& state) {
    QPrinter printer;
    printer.setDocName(QFileInfo(state.fileName).fileName());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        paintChannelList(sourceOf(state), printer);
}

void previewChannelList(QWidget* parent, const AppState& state) {
    QPrinter printer;
    printer.setDocName(QFileInfo(state.fileName).fileName());
    QPrintPreviewDialog preview(&printer, parent);
    const ChannelListSource source = sourceOf(state);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&source](QPrinter* target) { paintChannelList(source, *target); });
    preview.exec();
}

void exportChannelListPdf(QWidget* parent, const AppState& state, Prompter& prompter) {
    const QFileInfo current(state.fileName);
    const QString preset = current.completeBaseName() + QStringLiteral(".pdf");
    QString path = QFileDialog::getSaveFileName(parent, withoutAccessKey(localText(kExportPdfText)),
                                                preset, localText(kPdfFilterText));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const QByteArray pdf = channelListPdf(sourceOf(state));
    const auto* data = reinterpret_cast<const std::uint8_t*>(pdf.constData());
    if (const auto error = writeFileAtomically(path, std::span(data, std::size_t(pdf.size())))) {
        prompter.ask({localText(kCannotWriteText) + QStringLiteral("\n\n") +
                          QDir::toNativeSeparators(path) + QLatin1Char('\n') + error->reason,
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                      PromptAnswer::Ok});
    }
}

} // namespace orvel
