#include "settings_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace orvel {

Qt::WindowFlags settingsDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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

CharacterFilter::CharacterFilter(Map map, int limit, QObject* parent)
    : QValidator(parent), map_(std::move(map)), limit_(limit) {}

QValidator::State CharacterFilter::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int cursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (const auto c = map_(input.at(i))) {
            kept.append(*c);
            if (i < pos)
                ++cursor;
        }
    }
    if (limit_ > 0 && kept.size() > limit_) {
        const int excess = static_cast<int>(kept.size()) - limit_;
        const int start = std::max(0, cursor - excess);
        kept.remove(start, cursor - start);
        cursor = start;
        kept.truncate(limit_);
    }
    input = kept;
    pos = cursor;
    return Acceptable;
}

SettingTextBox::SettingTextBox(QWidget* parent) : QLineEdit(parent) {}

void SettingTextBox::setFilter(CharacterFilter::Map map, int limit) {
    setValidator(new CharacterFilter(std::move(map), limit, this));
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
