// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_controls.h"

#include "common/wheel_guard.h"

#include <QKeyEvent>

namespace orvel {

// Window flags, Enter detection and a two-way mapping between stored control characters and
// visible pictures for the settings dialogs. SettingList and SettingCheckBox both turn Enter into
// a move to the next control, and SettingList can also drop plainly typed characters.
Qt::WindowFlags settingsDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

namespace {
constexpr char16_t kControlPictures = 0x2400; // U+2400-U+241F picture the codes 0x00-0x1F
constexpr char16_t kDeletePicture = 0x2421;
} // namespace

QString shownStoredText(const std::string& stored) {
    QString shown = QString::fromStdString(stored);
    // Each code below 0x20 moves up by 0x2400, e.g. 0x1B becomes U+241B, and 0x7F becomes U+2421;
    // every other character stays as it is.
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kControlPictures + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(kDeletePicture);
    }
    return shown;
}

std::string storedTextOfShown(const QString& shown) {
    QString stored = shown;
    // The inverse: U+2400..U+241F back to 0x00..0x1F and U+2421 to 0x7F, so a picture the user
    // types is stored as a control character too.
    for (QChar& c : stored) {
        if (c.unicode() >= kControlPictures && c.unicode() < kControlPictures + 0x20)
            c = QChar(char16_t(c.unicode() - kControlPictures));
        else if (c.unicode() == kDeletePicture)
            c = QChar(char16_t(0x7F));
    }
    return stored.toStdString();
}

SettingList::SettingList(QWidget* parent) : SpokenList(parent) {
    ignoreWheelUnlessFocused(this);
}

void SettingList::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(event)) {
        event->accept();
        focusNextChild();
        return;
    }
    const QString text = event->text();
    // Only printable text without Ctrl, Alt or Meta is swallowed, so arrows and modified key
    // combinations still reach the base list.
    if (typingIgnored_ && !text.isEmpty() && text.front().isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void SettingCheckBox::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(event)) {
        event->accept();
        focusNextChild();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

} // namespace orvel
