// SPDX-License-Identifier: GPL-3.0-or-later
#include "context_help.h"

#include "help_topics.h"
#include "help_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

namespace orvel {

namespace {
const QString kHelpFileName = QStringLiteral("RDKT914_e.chm");
} // namespace

ContextHelp::ContextHelp(QWidget* owner, OpenUrl openUrl)
    : QObject(owner), owner_(owner), openUrl_(std::move(openUrl)) {
    qApp->installEventFilter(this);
}

bool ContextHelp::openHelpFile() {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(kHelpFileName);
    return QFileInfo::exists(path) && openUrl_(QUrl::fromLocalFile(path));
}

void ContextHelp::show(const QUrl& url) {
    if (openHelpFile())
        return;
    if (!window_)
        window_ = new HelpWindow(owner_);
    // Over a modal dialog the help window is modal too: otherwise the dialog would block it,
    // and it could be seen but not used. Esc closes it and returns to the dialog.
    const Qt::WindowModality modality =
        QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
    if (window_->windowModality() != modality) {
        window_->hide(); // a shown window keeps the modality it was shown with
        window_->setWindowModality(modality);
    }
    window_->showTopic(url);
}

void ContextHelp::showContents() {
    show(helpContentsUrl());
}

void ContextHelp::showContextId(std::optional<int> contextId) {
    const std::optional<QUrl> topic = contextId ? helpTopicUrl(*contextId) : std::nullopt;
    show(topic.value_or(helpContentsUrl()));
}

void ContextHelp::applyLanguage() {
    if (window_)
        window_->applyLanguage();
}

std::optional<int> ContextHelp::currentContextId(QObject* receiver) {
    // A menu that is open: its highlighted item, or the menu itself.
    if (auto* menu = qobject_cast<QMenu*>(
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : receiver)) {
        if (const QAction* item = menu->activeAction(); item && !item->objectName().isEmpty())
            if (const std::optional<int> id = menuContextId(item->objectName()))
                return id;
        return menuContextId(menu->objectName());
    }
    return widgetContextId(QApplication::focusWidget());
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Only within the owner's windows (its dialogs included), not the help window itself.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (window_ && (window_ == widget || window_->isAncestorOf(widget))))
            return false;
        const std::optional<int> id = currentContextId(watched);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (id)
            showContextId(id);
        else
            show(windowTopicUrl(widget->window()->objectName()).value_or(helpContentsUrl()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvel
