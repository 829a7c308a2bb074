#include "settings_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "common/wheel_guard.h"

namespace orvel {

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
    for (QChar& c : stored) {
        if (c.unicode() >= kControlPictures && c.unicode() < kControlPictures + 0x20)
            c = QChar(char16_t(c.unicode() - kControlPictures));
        else if (c.unicode() == kDeletePicture)
            c = QChar(char16_t(0x7F));
    }
    return stored.toStdString();
}

SettingList::SettingList(QWidget* parent) : QComboBox(parent) {
    ignoreWheelUnlessFocused(this);
}

void SettingList::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(event)) {
        event->accept();
        focusNextChild();
        return;
    }
    const QString text = event->text();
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

SettingTextBox::SettingTextBox(QWidget* parent) : QLineEdit(parent) {}

void SettingTextBox::setFilter(InsertionFilter::Map map, int limit,
                               InsertionFilter::Misfit misfit) {
    filter_ = new InsertionFilter(this, std::move(map), limit, misfit);
}

void SettingTextBox::showText(const QString& text) {
    if (filter_)
        filter_->showText(text);
    else
        setText(text);
}

void SettingTextBox::keyPressEvent(QKeyEvent* event) {
    if (enterMovesOn_ && isEnterKey(event)) {
        event->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SettingTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // The click that brought the focus places the cursor; select again on its release.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void SettingTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText())
        selectAll();
    selectOnRelease_ = false;
}

void SettingTextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnRelease_ = false;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        !window()->isVisible())
        return;
    if (onLeft)
        onLeft(reason);
}

} // namespace orvel
