// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_list_document.h"

#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/frequency.h"
#include "image/tone_list.h"
#include "image/vfo_record.h"
#include "prompter.h"
#include "settings/broadcast_channels.h"
#include "settings/embedded_message.h"
#include "settings/optional_feature_texts.h"
#include "settings/optional_features.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

namespace orvel {

namespace {
// Indexed by the VFO's duplex value, 0 to 2; the duplex row shows entry 0 for any value outside
// that range.
constexpr Text kDuplexTexts[] = {Text::OffLower, Text::Plus, Text::Minus};

// Escaping keeps characters such as < and & in names and messages from being read as markup.
QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}
// A menu caption as a heading.
QString caption(Text id) {
    return localCaption(id).toHtmlEscaped();
}
// Every cell must already be escaped. For example, {"1", "A"} gives <tr><td>1</td><td>A</td></tr>;
// the heading row passes "th" instead.
QString row(const QStringList& cells, const char* tag = "td") {
    QString html = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), cell);
    return html + QStringLiteral("</tr>");
}
QString frequency(Frequency value) {
    return escaped(formatFrequency(value, FrequencyPattern::Shown));
}
} // namespace

// The result is a single HTML string. The page-break-before style on the VFO heading is the only
// thing that starts the last page; the layout itself splits the channel table wherever a page
// fills.
QString channelListHtml(const ChannelListSource& source) {
    const MemoryImage& image = source.image;
    QString html =
        QStringLiteral("<html><body style=\"font-size:9pt\"><table border=\"1\" cellspacing=\"0\" "
                       "cellpadding=\"2\" width=\"100%\">");
    // A header row the layout repeats at the top of every page the table runs onto.
    html += QStringLiteral("<thead>") +
            row({caption(Text::Ch), caption(Text::NameHeading), caption(Text::RxFreq),
                 caption(Text::TxFreq), caption(Text::Decode), caption(Text::Encode),
                 caption(Text::TxPower), caption(Text::Scan)},
                "th") +
            QStringLiteral("</thead>");
    // Counts only the channels that are not empty; the count is printed under the table.
    int inUse = 0;
    // Channels are numbered from 1 to kChannelCount, and an empty channel leaves no row, so the
    // numbers can skip.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (isChannelEmpty(image, channel))
            continue;
        ++inUse;
        const ChannelGridRow cells = channelGridRow(image, channel);
        // The number and name come first, and the grid row's cells follow under the remaining
        // headings.
        QStringList line{QString::number(channel), escaped(readChannelName(image, channel))};
        for (const std::string& cell : cells.cells)
            line << escaped(cell);
        html += row(line);
    }
    html += QStringLiteral("</table><p>%1</p>").arg(localText(Text::ChannelsInUseCount).arg(inUse));

    // The last page: what the grid does not show.
    html += QStringLiteral("<h3 style=\"page-break-before:always\">%1</h3><table border=\"1\" "
                           "cellspacing=\"0\" cellpadding=\"2\">")
                .arg(caption(Text::Vfo));
    // Read once, so that the range check and the lookup use the same value.
    const int duplex = vfoDuplex(image);
    html += row({caption(Text::RxFreq), frequency(decodeFrequency(image, 0))});
    html += row({caption(Text::Step), QLatin1String(kVfoStepTexts.at(vfoStepIndex(image)))});
    html += row({caption(Text::OffsetFreq), frequency(decodeFrequency(image, 4))});
    html +=
        row({caption(Text::Duplex), caption(kDuplexTexts[duplex >= 0 && duplex < 3 ? duplex : 0])});
    html += row(
        {caption(Text::Decode), escaped(toneListText(vfoTonePosition(image, ToneSlot::Decode)))});
    html += row(
        {caption(Text::Encode), escaped(toneListText(vfoTonePosition(image, ToneSlot::Encode)))});
    html += QStringLiteral("</table>");

    const OptionalFeatures features = loadOptionalFeatures(image);
    html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">")
                .arg(caption(Text::MenuOptionalFeatures));
    // As the dialog shows them, with its captions and the texts of its lists.
    for (const FeatureLine& line : optionalFeatureLines(features))
        html += row({caption(line.caption), escaped(line.value)});
    html += QStringLiteral("</table>");

    const BroadcastChannels broadcast = loadBroadcastChannels(image);
    html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">")
                .arg(caption(Text::MenuRadio));
    // Broadcast channel n is stored at index n-1; a frequency of 0 leaves the channel out, so only
    // channels that are set get a row.
    for (int channel = 1; channel <= kBroadcastChannelCount; ++channel)
        if (const Frequency value = broadcast.frequencies.at(channel - 1); value != 0)
            html += row({QString::number(channel), frequency(value)});
    html += QStringLiteral("</table>");

    // The embedded message closes the body, so it is always the last section.
    html += QStringLiteral("<h3>%1</h3><p>%2</p></body></html>")
                .arg(caption(Text::MenuEmbeddedMessage), escaped(readEmbeddedMessage(image)));
    return html;
}

// Page coordinates are in device units. The header and the footer each take a band of 1.5 font
// lines, and the body gets the height left between them.
void paintChannelList(const ChannelListSource& source, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const qreal line = painter.fontMetrics().height() * 1.5;
    const QRectF body = page.adjusted(0, line, 0, -line);

    QTextDocument document;
    document.setDefaultFont(painter.font());
    // Laying out against the device makes the document measure text at the device's resolution, so
    // its page heights are in the same units as the painter.
    document.documentLayout()->setPaintDevice(&device);
    document.setHtml(channelListHtml(source));
    // With the page size equal to the body, pageCount gives the number of printed pages; for
    // example, a body 1000 units high and a document 2500 high give 3 pages.
    document.setPageSize(body.size());
    const int pages = document.pageCount();
    const QString header = source.fileName + QStringLiteral("    ") +
                           QLocale().toString(source.date, QLocale::ShortFormat);
    for (int index = 0; index < pages; ++index) {
        // The device starts with one page, so a new page is added only before the second page and
        // each one after it.
        if (index > 0)
            device.newPage();
        painter.drawText(QRectF(page.left(), page.top(), page.width(), line),
                         Qt::AlignLeft | Qt::AlignTop, header);
        painter.drawText(QRectF(page.left(), page.bottom() - line, page.width(), line),
                         Qt::AlignRight | Qt::AlignBottom,
                         localText(Text::PageNOfM).arg(index + 1).arg(pages));
        // Save and restore keep the translation from shifting the next page's header and footer.
        painter.save();
        // Moving up by index times the body height brings this page's slice of the document to the
        // body's top. For example, with the body top at 50 and a height of 1000, index 1
        // translates by -950, so the clip rectangle from 1000 to 2000 lands at 50 to 1050.
        painter.translate(body.left(), body.top() - index * body.height());
        document.drawContents(&painter,
                              QRectF(0, index * body.height(), body.width(), body.height()));
        painter.restore();
    }
}

QByteArray channelListPdf(const ChannelListSource& source) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(source.fileName);
        writer.setCreator(QStringLiteral("Orvel"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With 15 mm margins on every side, the writer's width and height as read by
        // paintChannelList are the area inside the margins.
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        paintChannelList(source, writer);
    }
    return bytes;
}

} // namespace orvel
