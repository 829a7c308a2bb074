// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed channel list: every channel in use (channel, name, frequencies, tones, power,
// scan) under column headings repeated on each of its pages, then on a last page the VFO, the
// optional features as their dialog shows them, the broadcast channels and the
// embedded message; each page headed by the file name and the date and numbered "Page n of m".
// Texts are in the current language. Qt GUI only, so that orvel-print-pdf can run without a
// display (offscreen).

#include "image/band.h"
#include "image/memory_image.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace orvel {

struct ChannelListSource {
    MemoryImage image;
    BandLimits bandLimits;
    QString fileName; // shown in the header: the name without its folder, or "Untitled"
    QDate date;
};

// The document's body as HTML (page breaks included).
QString channelListHtml(const ChannelListSource& source);

// Lays the document out on device's pages and paints them with header and page numbers.
void paintChannelList(const ChannelListSource& source, QPagedPaintDevice& device);

// The document as PDF bytes.
QByteArray channelListPdf(const ChannelListSource& source);

} // namespace orvel
