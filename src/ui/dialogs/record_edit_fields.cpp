// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/record_edit_fields.h"

#include "common/wheel_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

namespace orvel {

// The wheel changes the list only while it has focus, and the list is sized to show at least eight
// characters.
void setUpFieldList(QComboBox* list) {
    ignoreWheelUnlessFocused(list);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
}

namespace {
// Return and Enter are turned into a Tab press sent to the same control and then consumed. The
// control and the dialog never see Enter, so no default button fires; every other event passes
// through.
class EnterMovesOn : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Exactly what Tab does, disabled and hidden controls skipped alike.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};
} // namespace

void makeEnterMoveOn(QWidget* control) {
    // The filter is parented to the control, so it is deleted along with it.
    control->installEventFilter(new EnterMovesOn(control));
}

// The fields are linked in the order given, then the last field to OK and OK to Cancel. Only the
// fields get Enter-as-Tab, and at least one field is expected.
void chainFields(std::initializer_list<QWidget*> fields, QWidget* okButton, QWidget* cancelButton) {
    QWidget* previous = nullptr;
    for (QWidget* field : fields) {
        if (previous)
            QWidget::setTabOrder(previous, field);
        makeEnterMoveOn(field);
        previous = field;
    }
    QWidget::setTabOrder(previous, okButton);
    QWidget::setTabOrder(okButton, cancelButton);
}

} // namespace orvel
