// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace orvel {

namespace {
bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Whether QLineEdit would insert the key's text: printable, not with Ctrl alone (AltGr, which
// some systems report as Ctrl+Alt, does type characters).
bool typesCharacter(const QKeyEvent* event) {
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool withCtrl =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    return !typed.isEmpty() && typed.at(0).isPrint() && !withCtrl &&
           !event->matches(QKeySequence::Paste);
}
} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::setFilter(InsertionFilter::Map map, int limit, InsertionFilter::Misfit misfit) {
    filter_ = new InsertionFilter(this, std::move(map), limit, misfit);
}

void TextBox::showText(const QString& text) {
    if (filter_)
        filter_->showText(text);
    else
        setText(text);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (enterMovesOn_ && isEnter(event)) {
        event->accept();
        emit enterPressed();
        focusNextChild();
        return;
    }
    if (mayType && typesCharacter(event) && !mayType()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event); // what the key inserts passes the filter
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // The click that brought the focus places the cursor; select again on its release.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText())
        selectAll();
    selectOnRelease_ = false;
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnRelease_ = false;
    // A box hides with its window before the focus leaves it, so !isVisible() also covers a
    // window closing.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
        return;
    emit left(reason);
}

FrequencyBox::FrequencyBox(int limit, QWidget* parent) : TextBox(parent) {
    setFilter(frequencyCharacter, limit, InsertionFilter::Misfit::RefuseWhole);
}

NumberBox::NumberBox(Digits digits, int limit, QWidget* parent) : TextBox(parent) {
    setFilter(digits == Digits::Hex ? hexDigit : decimalDigit, limit,
              InsertionFilter::Misfit::RefuseWhole);
}

} // namespace orvel
