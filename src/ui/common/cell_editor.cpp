// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cell_editor.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <utility>

namespace orvel {

CellEditor::CellEditor(QTableWidget* table, QWidget* frame, OnScroll onScroll, QObject* owner)
    : QObject(owner), table_(table), frame_(frame) {
    // Both scroll bars end an open edit the same way; onScroll is captured by value, so the choice
    // is fixed at construction.
    for (QScrollBar* bar : {table->verticalScrollBar(), table->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this, onScroll] {
            // Scrolling with no editor open does nothing.
            if (!isOpen())
                return;
            if (onScroll == OnScroll::Cancel) {
                cancel();
                return;
            }
            commit();
            // The table takes the focus even when the editor did not have it.
            table_->setFocus(Qt::OtherFocusReason);
        });
}

void CellEditor::openOn(KeyedTable* table, CellKeys keys,
                        std::function<void(std::optional<QChar> typed)> open) {
    // A left click opens with no typed character.
    connect(table, &KeyedTable::leftReleased, this, [open] { open(std::nullopt); });
    table->setKeyHandler(this, [keys, open = std::move(open)](QKeyEvent* event) {
        // editorOpeningKey decides whether the key opens the editor; the handler returns its
        // result.
        return editorOpeningKey(event, keys, open);
    });
}

void CellEditor::add(QWidget* editor) {
    editor->hide();
    editor->installEventFilter(this);
}

void CellEditor::nameEditorsBy(std::function<QString(int row, int column)> name) {
    name_ = std::move(name);
}

QString CellEditor::editorName(int row, int column) const {
    if (name_)
        return name_(row, column);
    // Without a naming function, the cell's column and row headers are joined, as in "Frequency,
    // 3".
    const QAbstractItemModel* cells = table_->model();
    return QStringLiteral("%1, %2").arg(cells->headerData(column, Qt::Horizontal).toString(),
                                        cells->headerData(row, Qt::Vertical).toString());
}

void CellEditor::open(QWidget* editor, int row, int column, int inset) {
    // A previous edit is committed first, so its committed signal carries its own row and column
    // before they are overwritten.
    commit();
    QTableWidgetItem* item = table_->item(row, column);
    table_->scrollToItem(item);
    editor_ = editor;
    row_ = row;
    column_ = column;
    inset_ = inset;
    // savedText_ is what cancel writes back into the cell.
    savedText_ = item->text();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(savedText_);
        line->selectAll();
    }
    editor->setAccessibleName(editorName(row, column));
    place(inset);
    showCellEditor(editor);
}

void CellEditor::place(int inset) {
    const QRect rect =
        cellRectIn(table_, table_->item(row_, column_), frame_).adjusted(inset, 0, 0, 0);
    // A line box fills the cell's height; any other editor keeps its own preferred height.
    const bool line = qobject_cast<QLineEdit*>(editor_) != nullptr;
    editor_->setGeometry(rect.x(), rect.y(), rect.width(),
                         line ? rect.height() : editor_->sizeHint().height());
}

void CellEditor::follow() {
    if (isOpen())
        place(inset_);
}

QWidget* CellEditor::end() {
    QWidget* editor = editor_;
    editor_ = nullptr; // before hiding: losing the focus must not commit again
    if (editor) {
        if (editor->hasFocus())
            table_->setFocus(Qt::OtherFocusReason);
        editor->hide();
    }
    return editor;
}

void CellEditor::commit() {
    if (QWidget* editor = end())
        emit committed(editor, row_, column_);
}

void CellEditor::cancel() {
    // The text is restored only when an editor was actually open.
    if (end())
        table_->item(row_, column_)->setText(savedText_);
}

void CellEditor::close() {
    end();
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only a move to another control counts: not a switch to another window or a popup, and
    // not the editor disappearing with its window.
    if (event->type() == QEvent::FocusOut && watched == editor_ && editor_->isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            commit();
    }
    // Returning false lets the editor still receive every event, focus changes included.
    return false;
}

} // namespace orvel
