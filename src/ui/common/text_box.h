// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text boxes of the window and its dialogs. Every box selects its whole text when it gets
// the focus (by the mouse too), passes what is typed, pasted or dropped through its filter,
// moves the focus on with Enter as Tab does, and reports when the user leaves it for another
// control of its window (not when another window or a popup takes the focus, nor when the box
// or its window is hidden).

#include "common/insertion_filter.h"

#include <QLineEdit>
#include <functional>

namespace orvel {

class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr);

    // Lets in only the characters map keeps (as it makes them), at most limit in all (0: no
    // limit); misfit tells what becomes of an insertion holding other characters or running
    // past the limit. Without a filter the box takes everything.
    void setFilter(InsertionFilter::Map map, int limit, InsertionFilter::Misfit misfit);
    // Shows text as it is, without the filter (for values read from the image).
    void showText(const QString& text);
    // On by default; off, Enter goes to the dialog's default button.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }

    // Asked before a typed character is inserted; false discards it. Unset: always allowed.
    std::function<bool()> mayType;

  signals:
    // Enter was pressed; the focus moves on after the listeners have run.
    void enterPressed();
    // The focus moved from the box to another control of its window.
    void left(Qt::FocusReason reason);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    InsertionFilter* filter_ = nullptr;
    bool enterMovesOn_ = true;
    bool selectOnRelease_ = false;
};

// A frequency in MHz: the digits and the decimal point, at most limit characters (0: no limit).
// An insertion holding anything else, or running past the limit, is refused whole.
class FrequencyBox : public TextBox {
  public:
    FrequencyBox(int limit, QWidget* parent = nullptr);
};

// A number of at most limit digits; an insertion holding anything else, or running past the
// limit, is refused whole.
class NumberBox : public TextBox {
  public:
    enum class Digits {
        Decimal, // 0-9
        Hex,     // 0-9 and A-F, small letters made capitals
    };
    NumberBox(Digits digits, int limit, QWidget* parent = nullptr);
};

} // namespace orvel
