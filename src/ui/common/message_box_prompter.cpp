// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_prompter.h"

#include "common/spoken_list.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>

namespace orvel {

namespace {
// Maps each answer to its standard button; the return after the switch is reached only for a value
// outside the enumerators.
QMessageBox::StandardButton buttonOf(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons buttonsOf(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Exclamation is shown with Qt's Warning icon.
QMessageBox::Icon iconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// exec returns the standard button that closed the box; Ok, Yes, No and Retry map back, and any
// other value, Cancel included, is read as Cancel.
PromptAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    default:
        return PromptAnswer::Cancel;
    }
}

// A text chosen from a list or typed, as an input box takes it, with the program's list: a
// screen reader names it by its label and tells its value (Qt's input box does neither).
std::optional<QString> askChoice(QWidget* parent, const TextQuestion& question) {
    // The dialog lives on the stack. The label, list and buttons are made without a parent and are
    // owned by the dialog once the layout set on it takes them, so all of them go when the
    // function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmChoice"));
    dialog.setWindowTitle(question.title);
    auto* label = new QLabel(question.label);
    auto* list = new SpokenList;
    list->setObjectName(QStringLiteral("cboChoice"));
    // Editable, so a text not among the choices can be typed and is returned as it stands.
    list->setEditable(true);
    list->addItems(*question.choices);
    // indexOf gives -1 when question.text is not a choice, and max turns that into the first
    // entry: choices {"A", "B"} with text "C" shows "A". choices must be set, which askText checks
    // before calling.
    list->setCurrentIndex(std::max(0, int(question.choices->indexOf(question.text))));
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The list is read before the dialog, and the list with it, is destroyed.
    return list->currentText();
}
} // namespace

PromptAnswer MessageBoxPrompter::ask(const Prompt& prompt) {
    QMessageBox box(iconOf(prompt.icon), prompt.title, prompt.text, buttonsOf(prompt.buttons),
                    parent_);
    // The default answer decides which button Enter presses.
    box.setDefaultButton(buttonOf(prompt.defaultAnswer));
    return answerOf(box.exec());
}

std::optional<QString> MessageBoxPrompter::askText(const TextQuestion& question) {
    // A question with choices gets the list dialog; one without gets Qt's plain input box.
    if (question.choices)
        return askChoice(parent_, question);
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, question.title, question.label,
                                               QLineEdit::Normal, question.text, &ok);
    // ok separates a cancelled box from an accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> MessageBoxPrompter::askNumber(const NumberQuestion& question) {
    bool ok = false;
    // The number steps by 1 between question.minimum and question.maximum; a cancelled box gives
    // nothing.
    const int number = QInputDialog::getInt(parent_, question.title, question.label, question.value,
                                            question.minimum, question.maximum, 1, &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace orvel
