// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key and mouse rules the grids with in-place editors share (the channel grid, the
// broadcast channels, the memory map): which character a key types into a cell, which keys
// the grid swallows, a table whose owner sees the keys first and hears a left click end, and
// where an editor stands over its cell.

#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <optional>

class QKeyEvent;

namespace orvel {

enum class CellKeys {
    Digits,    // 0-9 from the main keyboard or the keypad
    HexDigits, // the digits and A-F, with or without Shift, as capitals
    Frequency, // the digits, the point key and the keypad's decimal key (whatever it types)
};

// The character a key types into a cell; nothing with Ctrl, Alt or Meta held.
std::optional<QChar> typedCellCharacter(const QKeyEvent* event, CellKeys keys);

// Whether a key types a printable character without Ctrl, Alt or Meta: a grid swallows such a
// key that opens no editor, so that typing never searches the cells.
bool typesPrintable(const QKeyEvent* event);

// The keys of a grid whose cells open one editor: Enter opens it, a key typing a character
// of keys opens it with that character typed, and any other printable key is swallowed, so
// that typing never searches the cells; the remaining keys navigate. true: the key was handled.
bool editorOpeningKey(const QKeyEvent* event, CellKeys keys,
                      const std::function<void(std::optional<QChar> typed)>& open);

// The cell's rectangle in the coordinates of widget (the editor's parent).
QRect cellRectIn(const QTableWidget* table, const QTableWidgetItem* item, const QWidget* widget);

// Raises an in-place editor over the grid, shows it and gives it the focus.
void showCellEditor(QWidget* editor);

class KeyedTable : public QTableWidget {
    Q_OBJECT
  public:
    using QTableWidget::QTableWidget;

    // handler sees every key first, for as long as owner lives; true: it handled the key, and
    // the table does nothing more with it. Replaces the handler set before.
    void setKeyHandler(QObject* owner, std::function<bool(QKeyEvent*)> handler);

  signals:
    void leftReleased(); // the left button was released, after the table's own handling

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPointer<QObject> keyHandlerOwner_;
    std::function<bool(QKeyEvent*)> keyHandler_;
};

} // namespace orvel
