// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the channel and VFO edit dialogs share: the frequency boxes' texts, and the form of the
// fields both records hold (two frequency boxes, the tone, power, bandwidth, option and hidden
// beat shift lists, VOX and BCL) with OK and Cancel under it.

#include "common/text_box.h"
#include "dialogs/record_edit_fields.h"
#include "image/frequency.h"
#include "image/tone_list.h"
#include "prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvel {

// A frequency as the boxes show it, and a box's text read as an entry.
QString shownFrequency(Frequency value);
EnteredFrequency enteredNumber(const QString& text);
// A box's text as the record stores it (to the nearest 10 Hz).
Frequency frequencyOf(const QString& text);

template <std::size_t N> QStringList localTexts(const std::array<Text, N>& ids) {
    QStringList result;
    for (const Text id : ids)
        result << localText(id);
    return result;
}

// A field list with its entries (setUpFieldList).
QComboBox* newFieldList(QWidget* parent, const char* name, const QStringList& items);
QCheckBox* newFieldCheck(QWidget* parent, const char* name);

// The object names of the shared fields, which differ between the dialogs.
struct RecordFormNames {
    const char* receive;
    const char* second; // TX or offset
    const char* decode;
    const char* encode;
    const char* power;
    const char* bandwidth;
    const char* option;
    const char* beatShift;
    const char* vox;
    const char* bcl;
    const char* ok;
    const char* cancel;
};

// A QObject so that what it hears from its boxes ends with it (before the dialog's children go).
class RecordEditForm : public QObject {
  public:
    // Builds the fields in frame and the buttons in dialog; Cancel rejects the dialog.
    RecordEditForm(QDialog* dialog, QGroupBox* frame, const RecordFormNames& names);

    // Label1(index) for buddy. A check box, which has no text of its own, is named by it.
    QLabel* newLabel(int index, Text textId, QWidget* buddy);
    // A label and its field side by side in a two-column grid of such pairs.
    static void place(QGridLayout* grid, QLabel* label, QWidget* field, int row, int column);
    // The beat shift's list and label: it travels from the record and back, but is never shown.
    void hideBeatShift(QLabel* label);
    // The frame, and OK and Cancel to the right below it; the dialog keeps its size.
    void layOut(QDialog* dialog, QWidget* frame);
    // Runs commit when the user leaves box for another control, except while the dialog closes
    // or for Cancel (which throws the entry away anyway).
    void commitOnLeave(TextBox* box, std::function<void()> commit);
    // For OK pressed by its access key, which leaves the focus where it was: runs the commit
    // of the box that has the focus.
    void commitFocusedBox() const;
    bool closing = false; // the dialog is closing: leaving a box commits nothing

    template <class Edit> void show(const Edit& edit) {
        decode->setCurrentIndex(listPosition(edit.decode));
        encode->setCurrentIndex(listPosition(edit.encode));
        power->setCurrentIndex(edit.power);
        bandwidth->setCurrentIndex(edit.narrow ? 1 : 0);
        beatShift->setCurrentIndex(edit.beatShift ? 1 : 0);
        option->setCurrentIndex(edit.option);
        vox->setChecked(edit.vox);
        bcl->setChecked(edit.bcl);
    }

    // A stored tone past the list's end shows no entry and is kept unless another is chosen.
    template <class Edit> void read(Edit& edit, const Edit& loaded) const {
        edit.decode = chosenTone(decode, loaded.decode);
        edit.encode = chosenTone(encode, loaded.encode);
        edit.power = power->currentIndex();
        edit.option = option->currentIndex();
        edit.beatShift = beatShift->currentIndex() == 1;
        edit.narrow = bandwidth->currentIndex() == 1;
        edit.vox = vox->isChecked();
        edit.bcl = bcl->isChecked();
    }

    TextBox* receive;
    TextBox* second;
    QComboBox* decode;
    QComboBox* encode;
    QComboBox* power;
    QComboBox* bandwidth;
    QComboBox* option;
    QComboBox* beatShift;
    QCheckBox* vox;
    QCheckBox* bcl;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    static int listPosition(ToneCode code);
    static ToneCode chosenTone(const QComboBox* list, ToneCode kept);
    QWidget* frame_;
    std::vector<std::pair<TextBox*, std::function<void()>>> commits_;
};

} // namespace orvel
