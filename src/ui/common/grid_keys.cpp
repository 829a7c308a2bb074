// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/grid_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace orvel {

namespace {
// Only Ctrl, Alt and Meta make a key a command; Shift and the keypad flag are not counted, so
// Shift+A and keypad digits still type.
bool commandHeld(const QKeyEvent* event) {
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

std::optional<QChar> typedCellCharacter(const QKeyEvent* event, CellKeys keys) {
    if (commandHeld(event))
        return std::nullopt;
    const int key = event->key();
    // Qt's key codes for 0-9 are consecutive and the keypad reports the same codes, so the offset
    // from Key_0 picks the digit: Key_7 gives '0' + 7 = '7'.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(u'0' + (key - Qt::Key_0));
    // Key_A to Key_F are the same codes with or without Shift, so b and Shift+b both give 'B'.
    if (keys == CellKeys::HexDigits && key >= Qt::Key_A && key <= Qt::Key_F)
        return QChar(u'A' + (key - Qt::Key_A));
    // Only a comma from the keypad counts here; the main keyboard's comma is not a frequency
    // character. Either key types '.'.
    if (keys == CellKeys::Frequency &&
        (key == Qt::Key_Period ||
         (key == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier))))
        return QChar(u'.');
    return std::nullopt;
}

bool typesPrintable(const QKeyEvent* event) {
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint() && !commandHeld(event);
}

bool editorOpeningKey(const QKeyEvent* event, CellKeys keys,
                      const std::function<void(std::optional<QChar> typed)>& open) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(std::nullopt);
        return true;
    }
    if (const std::optional<QChar> typed = typedCellCharacter(event, keys)) {
        open(typed);
        return true;
    }
    // A printable key that is not a character of keys returns true without calling open, so the
    // table never sees it.
    return typesPrintable(event);
}

QRect cellRectIn(const QTableWidget* table, const QTableWidgetItem* item, const QWidget* widget) {
    const QRect rect = table->visualItemRect(item);
    // visualItemRect is in the viewport's coordinates, so only its top-left corner is mapped to
    // widget; the size stays as it is.
    return {table->viewport()->mapTo(widget, rect.topLeft()), rect.size()};
}

void showCellEditor(QWidget* editor) {
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void KeyedTable::setKeyHandler(QObject* owner, std::function<bool(QKeyEvent*)> handler) {
    keyHandlerOwner_ = owner;
    keyHandler_ = std::move(handler);
}

void KeyedTable::keyPressEvent(QKeyEvent* event) {
    // keyHandlerOwner_ is a QPointer and turns null when owner is destroyed, so a handler that may
    // use the owner is no longer called and the table handles every key itself.
    if (keyHandlerOwner_ && keyHandler_(event))
        return;
    QTableWidget::keyPressEvent(event);
}

void KeyedTable::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
}

} // namespace orvel
