// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_message.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>

namespace orvel {

namespace {

// A plain widget is a "client" area to assistive technology; the message is a notification.
QAccessibleInterface* notificationInterface(const QString& key, QObject* object) {
    // The factory answers only for this exact class name, and nullptr sends any other object to
    // Qt's usual interfaces.
    if (key == QLatin1String(StatusMessage::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

StatusMessage::StatusMessage(QWidget* parent) : QWidget(parent) {
    // A function-local static is initialised once per process, so the factory is installed once
    // however many messages are made.
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(notificationInterface), true);
    setObjectName(QStringLiteral("staMessage"));
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("staMessageText"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the label to the layout makes this widget its parent.
    layout->addWidget(label_);
}

void StatusMessage::say(const QString& text) {
    label_->setText(text);
    // The notification speaks its name, so the name carries the text.
    setAccessibleName(text);
    // The show event goes out even when the widget is already visible, so saying the same text
    // twice announces it twice.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void StatusMessage::clear() {
    label_->clear();
    // No event is sent here, so clearing is silent.
    setAccessibleName(QString());
}

QString StatusMessage::text() const {
    return label_->text();
}

} // namespace orvel
