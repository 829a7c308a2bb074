#pragma once
// Controls the channel and VFO edit dialogs share: a text box that selects its whole text when
// it gets the focus, passes what is typed or pasted through a character filter, and reports
// when the user leaves it for another control; and Enter moving the focus on as Tab does.

#include "common/insertion_filter.h"

#include <QLineEdit>
#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;

namespace orvel {

class FieldBox : public QLineEdit {
public:
    explicit FieldBox(QWidget* parent);

    // What a typed or pasted character becomes; nothing: the box cannot hold it. misfit tells
    // what becomes of an insertion holding such characters or making the text longer than
    // limit (0: no limit). Without a filter the box takes everything.
    void setCharacterFilter(InsertionFilter::Map filter, int limit, InsertionFilter::Misfit misfit);

    // Asked before a typed character is inserted; false discards it. Unset: always allowed.
    std::function<bool()> mayType;

    // Runs when the focus moves from the box to another control of its window; not when the
    // window itself loses the focus, a popup opens, or the box is hidden.
    std::function<void()> onLeave;

    // Shows text as it is, without the filter (for values read from the image).
    void showText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InsertionFilter* filter_ = nullptr;
    bool selectOnRelease_ = false;
};

// A drop-down list sized for short entries without measuring each one (the tone lists hold
// 265 of them), turned by the wheel only while it has the focus.
void setUpFieldList(QComboBox* list);

// Enter (either key) in control moves the focus to the next control in the focus order, as
// Tab does. Not for buttons: there Enter presses the button.
void makeEnterMoveOn(QWidget* control);

// Chains the fields, then OK and Cancel, in tab order; Enter moves on in every field.
void chainFields(std::initializer_list<QWidget*> fields, QWidget* okButton, QWidget* cancelButton);

} // namespace orvel
