// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/vfo_edit_dialog.h"

#include "common/finish_click.h"
#include "dialogs/record_edit_form.h"
#include "image/vfo_edit.h"
#include "image/vfo_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace orvel {

namespace {
// Builds the VFO edit dialog on the shared RecordEditForm, adding the step and duplex lists only
// the VFO record has, and copies the image's VFO record in and out. The constructor builds and
// places the controls. fill then loads the record and only afterwards connects the step list. The
// receive and offset boxes are checked when the focus leaves them or a new step is chosen. OK
// commits the focused box, builds a whole VfoEdit from the controls and stores it before
// accepting; done marks the form as closing so no late commit runs.
constexpr std::array<Text, 3> kDuplexTexts{Text::Off, Text::Plus, Text::Minus};

// Label1(0) .. Label1(11) in their control-array order.
constexpr std::array<Text, 12> kLabelTexts{Text::RxFreq,    Text::OffsetFreq,      Text::Step,
                                           Text::Duplex,    Text::WideNarrowShort, Text::Vox,
                                           Text::BeatShift, Text::Option,          Text::Bcl,
                                           Text::TxPower,   Text::Decode,          Text::Encode};

// Given in RecordFormNames field order: receive, second (here the offset), decode, encode, power,
// bandwidth, option, beat shift, VOX, BCL, OK, Cancel.
constexpr RecordFormNames kFormNames{"VfoRxFreq",  "VfoOffSet",   "VfoDeCode", "VfoEncode",
                                     "VfoTxPower", "VfoBankWide", "VfoOption", "VfoBeatShift",
                                     "ChkVfoVox",  "ChkVfoBcl",   "Command1",  "Command2"};
} // namespace

class VfoEditDialog::Impl {
  public:
    Impl(VfoEditDialog* dialog, AppState& state, Prompter& prompter);

    void fill();
    void commitReceive();
    void commitOffset();
    void stepChosen();
    VfoEdit edited() const;
    void ok();

    VfoEditDialog* dialog;
    AppState& state;
    Prompter& prompter;
    VfoEdit loaded;
    // The receive box's text as filled, put back when the box is left empty.
    QString openingRx;

    QGroupBox* frame;
    // Declared after frame, so frame exists when form builds its fields in it, and before rx and
    // offset, whose initialisers read form's boxes.
    RecordEditForm form;
    TextBox* rx = form.receive;
    TextBox* offset = form.second;
    QComboBox* step;
    QComboBox* duplex;
};

VfoEditDialog::Impl::Impl(VfoEditDialog* d, AppState& appState, Prompter& appPrompter)
    : dialog(d), state(appState), prompter(appPrompter),
      frame(new QGroupBox(localText(Text::Vfo), d)), form(d, frame, kFormNames) {
    frame->setObjectName(QStringLiteral("Frame1"));
    QStringList steps;
    for (const char* text : kVfoStepTexts)
        steps << QString::fromLatin1(text);
    step = newFieldList(frame, "VfoStep", steps);
    duplex = newFieldList(frame, "VfoDuplex", localTexts(kDuplexTexts));

    // Same order as kLabelTexts, so labels[i] belongs to labelled[i]; index 6 is the beat shift,
    // hidden next.
    const std::array<QWidget*, 12> labelled{
        rx,          offset,   step,       duplex,      form.bandwidth, form.vox, form.beatShift,
        form.option, form.bcl, form.power, form.decode, form.encode};
    std::array<QLabel*, 12> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i] = form.newLabel(static_cast<int>(i), kLabelTexts[i], labelled[i]);
    form.hideBeatShift(labels[6]);

    auto* fields = new QGridLayout(frame);
    // Takes a label index, e.g. place(9, 3, 0) puts TX Power's label and list in row 3, grid
    // columns 0 and 1.
    auto place = [&](std::size_t label, int row, int column) {
        RecordEditForm::place(fields, labels[label], labelled[label], row, column);
    };
    place(0, 0, 0);  // RX Freq
    place(1, 0, 1);  // Offset Freq
    place(10, 1, 0); // Decode
    place(11, 1, 1); // Encode
    place(2, 2, 0);  // Step
    place(3, 2, 1);  // Duplex
    place(9, 3, 0);  // TX Power
    place(4, 3, 1);  // W/N
    place(7, 4, 0);  // Option
    place(6, 4, 1);  // Beat Shift (hidden)
    place(5, 5, 0);  // VOX
    place(8, 5, 1);  // BCL
    form.layOut(d, frame);

    // The tab order runs across the grid's rows, not in label index order.
    chainFields({rx, offset, form.decode, form.encode, step, duplex, form.power, form.bandwidth,
                 form.beatShift, form.option, form.vox, form.bcl},
                form.okButton, form.cancelButton);

    form.commitOnLeave(rx, [this] { commitReceive(); });
    form.commitOnLeave(offset, [this] { commitOffset(); });
    QObject::connect(form.okButton, &QPushButton::clicked, d, [this] { ok(); });
}

void VfoEditDialog::Impl::fill() {
    // The VFO panel shows the image's VFO record as it is (a step, duplex or tone it cannot
    // show already rewritten by its refresh), so the record gives the panel's selections.
    loaded = loadVfoEdit(state.image);
    rx->setText(shownFrequency(loaded.receive));
    offset->setText(shownFrequency(loaded.offset));
    form.show(loaded);
    step->setCurrentIndex(loaded.step);
    duplex->setCurrentIndex(loaded.duplex);
    // Taken from the box after setText, so a restore brings back the shown text, not the raw
    // record value.
    openingRx = rx->text();
    rx->setFocus(Qt::OtherFocusReason);
    // Connected only now: filling the lists is not a choice of the user.
    QObject::connect(step, &QComboBox::currentIndexChanged, dialog, [this] { stepChosen(); });
}

void VfoEditDialog::Impl::commitReceive() {
    if (rx->text().isEmpty()) {
        rx->setText(openingRx);
        return;
    }
    const VfoCheck checked =
        checkEditedVfoReceive(enteredNumber(rx->text()), state.bandLimits, step->currentIndex());
    rx->setText(shownFrequency(checked.value));
    if (checked.outOfRange) {
        prompter.ask(Prompt{localText(Text::FrequencyIsOutOfRange)});
        finishClickAfterMessage(); // the click on OK that left the box closes the dialog
    }
}

void VfoEditDialog::Impl::commitOffset() {
    if (offset->text().isEmpty())
        return; // OK stores 0
    const VfoCheck checked =
        checkEditedVfoOffset(enteredNumber(offset->text()), state.maxOffset, step->currentIndex());
    offset->setText(shownFrequency(checked.value));
    if (checked.outOfRange) {
        prompter.ask(Prompt{localText(Text::OffsetIsOutOfRange)});
        finishClickAfterMessage();
    }
}

void VfoEditDialog::Impl::stepChosen() {
    // Both boxes move onto the raster of the new step.
    commitReceive();
    commitOffset();
}

VfoEdit VfoEditDialog::Impl::edited() const {
    VfoEdit edit;
    edit.receive = frequencyOf(rx->text());
    edit.offset = offset->text().isEmpty() ? 0 : frequencyOf(offset->text());
    form.read(edit, loaded);
    edit.step = step->currentIndex();
    edit.duplex = duplex->currentIndex();
    return edit;
}

void VfoEditDialog::Impl::ok() {
    // Runs before edited() so a box still holding the focus is checked and rewritten before its
    // text is read.
    form.commitFocusedBox();
    storeVfoEdit(state.image, edited());
    dialog->accept();
}

VfoEditDialog::VfoEditDialog(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      impl_(std::make_unique<Impl>(this, state, prompter)) {
    setObjectName(QStringLiteral("frmVfoEdit"));
    setWindowTitle(localText(Text::Vfo) + localText(Text::EditSuffix));
    setWindowIcon(QApplication::windowIcon());
    impl_->fill();
}

VfoEditDialog::~VfoEditDialog() {
    // The step list may still report a change while the dialog's children are destroyed.
    impl_->step->disconnect(this);
}

void VfoEditDialog::done(int result) {
    // Set before QDialog::done hides the dialog, so a box losing the focus as it closes commits
    // nothing.
    impl_->form.closing = true;
    QDialog::done(result);
}

bool editVfo(QWidget* parent, AppState& state, Prompter& prompter) {
    // On the stack: the dialog and its Impl end when editVfo returns after exec.
    VfoEditDialog dialog(state, prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
