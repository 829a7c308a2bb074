// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-place editing of a grid: one editor at a time floats over a cell of the table, in a
// frame that holds the table. Opening places the editor over the cell (scrolled into view) and
// gives it the focus; leaving the editor for another control of the window commits the edit
// (its own drop-down list or another window does not); scrolling the table ends the edit, as
// the editor does not follow a scrolled cell. Ending an edit hides the editor, and the table
// takes the focus if the editor had it, so that it does not wander to another control.

#include "common/grid_keys.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace orvel {

class CellEditor : public QObject {
    Q_OBJECT
  public:
    // What a scroll of the table does to an open edit.
    enum class OnScroll {
        Commit, // commits it; the table takes the focus
        Cancel, // drops it (cancel)
    };

    // owner: the object that commits the edits (it hears committed); the editor goes with it.
    CellEditor(QTableWidget* table, QWidget* frame, OnScroll onScroll, QObject* owner);

    // For a grid whose cells open one editor: its keys (editorOpeningKey) and a left click
    // that ends on it call open; until the cell editor goes.
    void openOn(KeyedTable* table, CellKeys keys,
                std::function<void(std::optional<QChar> typed)> open);

    // Makes editor one of the editors: hidden until it is opened.
    void add(QWidget* editor);
    // What a screen reader calls the editor over a cell; by default the headers of the cell's
    // column and row ("Frequency, 3"). An editor is named again each time it opens.
    void nameEditorsBy(std::function<QString(int row, int column)> name);

    // Opens editor over the cell, committing an edit still open first. A line box takes the
    // cell's height and its text, all selected; a list keeps its height and its choice. inset
    // moves the editor's left edge right of the cell's.
    void open(QWidget* editor, int row, int column, int inset = 0);
    // Ends an open edit and then emits committed; nothing without an open edit.
    void commit();
    // Ends an open edit; the cell shows the text it had when the editor opened.
    void cancel();
    // Ends an open edit without touching the cell (the table was filled anew).
    void close();
    // Keeps an open editor over its cell when the columns resize.
    void follow();

    bool isOpen() const { return editor_ != nullptr; }
    QWidget* editor() const { return editor_; }
    int row() const { return row_; }
    int column() const { return column_; }
    const QString& savedText() const { return savedText_; } // the cell's text at opening

  signals:
    // An edit ended for its value to be committed at the cell: editor is hidden by now and
    // holds the value as the user left it.
    void committed(QWidget* editor, int row, int column);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* end(); // the editor that was open, now hidden
    QString editorName(int row, int column) const;
    void place(int inset);

    QTableWidget* table_;
    QWidget* frame_;
    QWidget* editor_ = nullptr; // the open editor
    int row_ = 0, column_ = 0;
    int inset_ = 0;
    QString savedText_;
    std::function<QString(int row, int column)> name_;
};

} // namespace orvel
