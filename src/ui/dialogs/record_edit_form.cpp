// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/record_edit_form.h"

#include "common/dialog_buttons.h"
#include "common/spoken_list.h"
#include "common/tone_list_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace orvel {

namespace {
// Builds the controls the channel and VFO edit dialogs share and copies record values in and out
// of them. The constructor creates every shared field and both buttons. The dialog then labels and
// places them with newLabel and place and calls layOut, while show and read move a record's
// values. Frequency boxes commit through commitOnLeave when the focus leaves them, and
// commitFocusedBox runs the same commit for a box still focused when OK is pressed. List entries
// follow these arrays' order, so a position is the stored value: power 0 is Low, bandwidth 1 is
// Narrow.
constexpr std::array<Text, 3> kPowerTexts{Text::Low, Text::Mid, Text::High};
constexpr std::array<Text, 2> kBandwidthTexts{Text::Wide, Text::Narrow};
constexpr std::array<Text, 3> kOptionTexts{Text::Off, Text::Compand, Text::Scramble};
constexpr std::array<Text, 2> kBeatShiftTexts{Text::Off, Text::On};

TextBox* newFrequencyBox(QWidget* parent, const char* name) {
    auto* box = new TextBox(parent);
    box->setObjectName(QLatin1String(name));
    // Sized to the width of an eleven-character sample in the box's own font, so a frequency fits
    // without measuring each value.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000")));
    return box;
}

QPushButton* newButton(QWidget* parent, const char* name, Text textId) {
    auto* button = new QPushButton(localText(textId), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

QString shownFrequency(Frequency value) {
    return QString::fromStdString(formatFrequency(value, FrequencyPattern::Shown));
}

EnteredFrequency enteredNumber(const QString& text) {
    return readEnteredNumber(text.toStdString());
}

Frequency frequencyOf(const QString& text) {
    return roundToMultiple(enteredNumber(text), 1);
}

QComboBox* newFieldList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new SpokenList(parent);
    list->setObjectName(QLatin1String(name));
    setUpFieldList(list);
    list->addItems(items);
    return list;
}

QCheckBox* newFieldCheck(QWidget* parent, const char* name) {
    auto* check = new QCheckBox(parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

RecordEditForm::RecordEditForm(QDialog* dialog, QGroupBox* frame, const RecordFormNames& names)
    : frame_(frame) {
    receive = newFrequencyBox(frame, names.receive);
    second = newFrequencyBox(frame, names.second);
    // The tone lists start with no items and both take the one ToneListModel below, so its entries
    // are held once and serve both lists.
    decode = newFieldList(frame, names.decode, {});
    encode = newFieldList(frame, names.encode, {});
    auto* tones = new ToneListModel(frame); // made after the lists, so it goes after them
    decode->setModel(tones);
    encode->setModel(tones);
    power = newFieldList(frame, names.power, localTexts(kPowerTexts));
    bandwidth = newFieldList(frame, names.bandwidth, localTexts(kBandwidthTexts));
    option = newFieldList(frame, names.option, localTexts(kOptionTexts));
    beatShift = newFieldList(frame, names.beatShift, localTexts(kBeatShiftTexts));
    vox = newFieldCheck(frame, names.vox);
    bcl = newFieldCheck(frame, names.bcl);
    okButton = newButton(dialog, names.ok, Text::Ok);
    cancelButton = newButton(dialog, names.cancel, Text::Cancel);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLabel* RecordEditForm::newLabel(int index, Text textId, QWidget* buddy) {
    auto* label = new QLabel(localText(textId), frame_);
    // Index 3 gives the object name Label13.
    label->setObjectName(QStringLiteral("Label1%1").arg(index));
    label->setBuddy(buddy);
    if (qobject_cast<QCheckBox*>(buddy))
        buddy->setAccessibleName(label->text());
    return label;
}

void RecordEditForm::place(QGridLayout* grid, QLabel* label, QWidget* field, int row, int column) {
    // Pair column c takes grid columns 2c and 2c+1, e.g. column 1 puts the label in 2 and the
    // field in 3; only field columns stretch, so labels keep their natural width.
    grid->addWidget(label, row, column * 2);
    grid->addWidget(field, row, column * 2 + 1);
    grid->setColumnStretch(column * 2 + 1, 1);
}

void RecordEditForm::hideBeatShift(QLabel* label) {
    beatShift->hide();
    label->hide();
}

void RecordEditForm::layOut(QDialog* dialog, QWidget* frame) {
    layOutWithButtons(dialog, frame, okButton, cancelButton);
}

void RecordEditForm::commitOnLeave(TextBox* box, std::function<void()> commit) {
    connect(box, &TextBox::left, this, [this, commit] {
        // Compares against the control holding the focus when left is emitted, so moving onto
        // Cancel commits nothing.
        if (!closing && QApplication::focusWidget() != cancelButton)
            commit();
    });
    // Kept as well so commitFocusedBox can find the commit of whichever box has the focus.
    commits_.emplace_back(box, std::move(commit));
}

void RecordEditForm::commitFocusedBox() const {
    for (const auto& [box, commit] : commits_)
        if (box->hasFocus()) {
            commit();
            return;
        }
}

int RecordEditForm::listPosition(ToneCode code) {
    const int position = positionFromToneCode(code);
    // A position of toneListCount or more gives -1, and setCurrentIndex(-1) leaves no entry
    // chosen, which chosenTone then reads as keeping the loaded code.
    return position < toneListCount ? position : -1; // a code past the list shows no entry
}

ToneCode RecordEditForm::chosenTone(const QComboBox* list, ToneCode kept) {
    // Any chosen entry wins over the loaded code.
    return list->currentIndex() >= 0 ? toneCodeFromPosition(list->currentIndex()) : kept;
}

} // namespace orvel
