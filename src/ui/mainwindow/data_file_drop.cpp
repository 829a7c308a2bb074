// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_file_drop.h"

#include "file_io.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace orvel {

namespace {
// The one local .dat file the drag carries, or an empty text.
QString droppedDataFile(const QMimeData* mime) {
    // A drag with no URL or with several is refused as a whole, even when one of its files ends in
    // .dat; a missing mime object counts the same.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().front();
    // The name's bytes exactly: toLocalFile() would replace those that are not UTF-8.
    const QString path =
        decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    // Both the local scheme and the extension are checked after decoding; a remote URL or any
    // other ending gives the empty text that eventFilter reads as not ours.
    if (!url.isLocalFile() || !path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        return {};
    return path;
}
} // namespace

DataFileDropTarget::DataFileDropTarget(QWidget* window) : QObject(window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool DataFileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedDataFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The drop checks its own data again rather than relying on the earlier drag events.
        const QString path = droppedDataFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        emit dataFileDropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace orvel
