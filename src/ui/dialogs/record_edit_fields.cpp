#include "dialogs/record_edit_fields.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace orvel {

// The filter applied to every change the user makes, whichever way the text arrives (typing,
// Ctrl+V, the context menu, a drop): characters the filter drops are removed, the others
// replaced by what the filter makes of them; a result longer than the limit is refused.
class FieldBox::Validator : public QValidator {
public:
    Validator(CharacterFilter filter, int limit, QObject* parent)
        : QValidator(parent), filter_(std::move(filter)), limit_(limit) {}

    State validate(QString& input, int& pos) const override {
        if (bypass)
            return Acceptable;
        QString filtered;
        int newPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const std::optional<QChar> c = filter_(input.at(i));
            if (!c)
                continue;
            filtered.append(*c);
            if (i < pos)
                ++newPos;
        }
        if (filtered.size() > limit_)
            return Invalid;
        input = filtered;
        pos = newPos;
        return Acceptable;
    }

    std::optional<QChar> map(QChar c) const { return filter_(c); }

    bool bypass = false;

private:
    CharacterFilter filter_;
    int limit_;
};

FieldBox::FieldBox(QWidget* parent) : QLineEdit(parent) {}

void FieldBox::setCharacterFilter(CharacterFilter filter, int pasteLimit) {
    validator_ = new Validator(std::move(filter), pasteLimit, this);
    setValidator(validator_);
}

void FieldBox::showText(const QString& text) {
    if (validator_)
        validator_->bypass = true;
    setText(text);
    if (validator_)
        validator_->bypass = false;
}

void FieldBox::keyPressEvent(QKeyEvent* event) {
    // What QLineEdit itself would insert: printable text, not with Ctrl alone (AltGr, which
    // some systems report as Ctrl+Alt, does type characters).
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool withCtrl = modifiers == Qt::ControlModifier ||
                          modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool typesCharacter = !typed.isEmpty() && typed.at(0).isPrint() && !withCtrl &&
                                !event->matches(QKeySequence::Paste);
    if (!typesCharacter) {
        QLineEdit::keyPressEvent(event); // Backspace, cursor keys, copy, paste (filtered)
        return;
    }
    event->accept();
    if (mayType && !mayType())
        return;
    if (!validator_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString mapped;
    for (const QChar c : typed) {
        const std::optional<QChar> m = validator_->map(c);
        if (!m)
            return; // discarded
        mapped.append(*m);
    }
    insert(mapped);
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
