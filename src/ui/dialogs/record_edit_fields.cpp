#include "dialogs/record_edit_fields.h"

#include "common/wheel_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace orvel {

namespace {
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

FieldBox::FieldBox(QWidget* parent) : QLineEdit(parent) {}

void FieldBox::setCharacterFilter(InsertionFilter::Map filter, int limit,
                                  InsertionFilter::Misfit misfit) {
    filter_ = new InsertionFilter(this, std::move(filter), limit, misfit);
}

void FieldBox::showText(const QString& text) {
    if (filter_)
        filter_->showText(text);
    else
        setText(text);
}

void FieldBox::keyPressEvent(QKeyEvent* event) {
    if (mayType && typesCharacter(event) && !mayType()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event); // what the key inserts passes the filter
}

void FieldBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // The click that brought the focus places the cursor; select again on its release.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void FieldBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText())
        selectAll();
    selectOnRelease_ = false;
}

void FieldBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnRelease_ = false;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
        return;
    if (onLeave)
        onLeave();
}

void setUpFieldList(QComboBox* list) {
    ignoreWheelUnlessFocused(list);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
}

namespace {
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
    control->installEventFilter(new EnterMovesOn(control));
}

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
