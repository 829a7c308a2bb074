// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/channel_edit_dialog.h"

#include "common/finish_click.h"
#include "dialogs/record_edit_form.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace orvel {

namespace {

// The object names of the form's shared controls, in the order RecordEditForm takes them.
constexpr RecordFormNames kFormNames{"txtRxFreq",  "TxtTxFreq",   "cboDecode",   "cboEncode",
                                     "cboTxPower", "cboBankWide", "cboChOption", "cboChBeat",
                                     "chkChVox",   "chkChBCL",    "Command2",    "Command1"};
} // namespace

// Holds the controls and the edit state; the dialog owns it through impl_.
class ChannelEditDialog::Impl {
  public:
    Impl(ChannelEditDialog* dialog, AppState& state, Prompter& prompter, int channel);

    void fill();
    void showFields(const ChannelEdit& edit);
    void showEmptyChannel();
    void enableFields(bool enabled);

    void commitReceive();
    void commitTransmit();
    void warnOutOfRange() {
        prompter.ask(Prompt{localText(Text::FrequencyIsOutOfRange)});
        finishClickAfterMessage(); // the click on OK that left the box closes the dialog
    }

    ChannelEdit edited() const;
    void ok();

    ChannelEditDialog* dialog;
    AppState& state;
    Prompter& prompter;
    const int channel;
    ChannelEdit loaded;
    QString committedRx; // empty: the channel is empty
    // The raster of the last committed frequency; commitTransmit checks the TX value against it,
    // and edited stores it.
    Raster raster = Raster::Khz5;

    QGroupBox* frame;
    QLabel* number;
    // Must stay declared after frame and number, which its constructor receives, and before rx,
    // tx, okButton and cancelButton, whose initializers read its members.
    RecordEditForm form;
    TextBox* rx = form.receive;
    TextBox* tx = form.second;
    QCheckBox* scan;
    QCheckBox* txStop;
    QGroupBox* nameFrame;
    TextBox* name;
    QPushButton* okButton = form.okButton;
    QPushButton* cancelButton = form.cancelButton;
    std::array<QLabel*, 13> labels{}; // Label1(1) .. Label1(12); index 0 unused
};

ChannelEditDialog::Impl::Impl(ChannelEditDialog* d, AppState& appState, Prompter& appPrompter,
                              int ch)
    : dialog(d), state(appState), prompter(appPrompter), channel(ch),
      frame(new QGroupBox(localText(Text::Channel), d)),
      number(new QLabel(localText(Text::Channel) + QLatin1Char(' ') + QString::number(channel),
                        frame)),
      form(d, frame, kFormNames) {
    frame->setObjectName(QStringLiteral("Frame1"));
    number->setObjectName(QStringLiteral("lblChNum10"));
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);

    // Both frequency boxes take only digits and the decimal point, with no length limit.
    for (TextBox* box : {rx, tx})
        box->setFilter(frequencyCharacter, 0, InsertionFilter::Misfit::RefuseWhole);
    scan = newFieldCheck(frame, "chkChScan");
    txStop = newFieldCheck(frame, "chkChTxStop");

    nameFrame = new QGroupBox(localText(Text::Channel) + localText(Text::Name), frame);
    nameFrame->setObjectName(QStringLiteral("Frame2"));
    name = new TextBox(nameFrame);
    name->setObjectName(QStringLiteral("TxtChName"));
    name->setFilter(channelNameQChar, kChannelNameShownLength,
                    InsertionFilter::Misfit::KeepWhatFits);
    // The selection does not count: with five characters a key is refused even over it.
    name->mayType = [this] {
        return name->text().size() < kChannelNameShownLength && !rx->text().isEmpty();
    };

    // Label1(1) .. Label1(12) in their control-array order; labels[0] is not used.
    const std::array<Text, 12> labelTexts{Text::RxFreq,    Text::TxFreq,  Text::Decode,
                                          Text::Encode,    Text::TxPower, Text::WideNarrowShort,
                                          Text::BeatShift, Text::Option,  Text::Vox,
                                          Text::Bcl,       Text::ScanAdd, Text::TxStop};
    // Parallel to labels: labels[i] is the label of labelled[i], and place relies on that pairing.
    const std::array<QWidget*, 13> labelled{
        nullptr,        rx,          tx,       form.decode, form.encode, form.power, form.bandwidth,
        form.beatShift, form.option, form.vox, form.bcl,    scan,        txStop};
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i] = form.newLabel(static_cast<int>(i), labelTexts[i - 1], labelled[i]);
    // labels[7] is the label of form.beatShift.
    form.hideBeatShift(labels[7]);

    auto* fields = new QGridLayout;
    auto place = [&](std::size_t label, int row, int column) {
        RecordEditForm::place(fields, labels[label], labelled[label], row, column);
    };
    place(1, 0, 0);
    place(2, 0, 1);
    place(3, 1, 0);
    place(4, 1, 1);
    place(5, 2, 0);
    place(6, 2, 1);
    // Row 3 swaps the array order: Option (8) goes on the left and Beat shift (7) on the right.
    place(8, 3, 0);
    place(7, 3, 1);
    place(9, 4, 0);
    place(10, 4, 1);
    place(11, 5, 0);
    place(12, 5, 1);

    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(name);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(number);
    frameLayout->addLayout(fields);
    frameLayout->addWidget(nameFrame);
    form.layOut(d, frame);

    chainFields({rx, tx, form.decode, form.encode, form.power, form.bandwidth, form.beatShift,
                 form.option, name, form.vox, form.bcl, scan, txStop},
                okButton, cancelButton);

    // Each box is committed when the user leaves it; commitReceive also commits the TX box again.
    form.commitOnLeave(rx, [this] { commitReceive(); });
    form.commitOnLeave(tx, [this] { commitTransmit(); });
    QObject::connect(okButton, &QPushButton::clicked, d, [this] { ok(); });
}

void ChannelEditDialog::Impl::fill() {
    // For an unused channel nothing is shown from the record; the fields are cleared and disabled
    // instead.
    loaded = loadChannelEdit(state.image, channel);
    if (loaded.inUse) {
        rx->showText(shownFrequency(loaded.receive));
        tx->showText(shownFrequency(loaded.transmit));
        showFields(loaded);
        // For an empty channel, raster keeps Khz5 until a receive frequency is committed.
        raster = loaded.raster;
    } else {
        showEmptyChannel();
    }
    // Taken after the boxes are filled, so commitReceive can tell a channel being emptied (was
    // set, now empty) from one being started (was empty, now set).
    committedRx = rx->text();
    rx->setFocus(Qt::OtherFocusReason);
}

void ChannelEditDialog::Impl::showFields(const ChannelEdit& edit) {
    form.show(edit);
    scan->setChecked(edit.scanned);
    txStop->setChecked(edit.txStop);
    // The name is kept as Latin-1 bytes; edited converts it back with toLatin1.
    name->showText(QString::fromLatin1(edit.name));
    enableFields(true);
}

void ChannelEditDialog::Impl::showEmptyChannel() {
    tx->clear();
    name->clear();
    // The focus may be on its way into a field about to be disabled (Tab from the RX box):
    // it goes on to OK, the next control that stays enabled.
    QWidget* focused = dialog->focusWidget();
    // rx, OK and Cancel stay enabled, so the focus is left on them.
    if (focused && focused != rx && focused != okButton && focused != cancelButton)
        okButton->setFocus(Qt::TabFocusReason);
    // Index -1 leaves each list blank rather than showing a stale value.
    for (QComboBox* list :
         {form.decode, form.encode, form.power, form.bandwidth, form.beatShift, form.option})
        list->setCurrentIndex(-1);
    for (QCheckBox* check : {form.vox, form.bcl, scan, txStop})
        check->setChecked(false);
    enableFields(false);
}

void ChannelEditDialog::Impl::enableFields(bool enabled) {
    // rx is not in the list, so it stays enabled; the name box is disabled along with its frame.
    for (QWidget* control : std::initializer_list<QWidget*>{
             tx, form.decode, form.encode, form.power, form.bandwidth, form.beatShift, form.option,
             form.vox, form.bcl, scan, txStop, nameFrame})
        control->setEnabled(enabled);
    // Labels 2 to 12 follow their fields; label 1, of the RX box, stays enabled.
    for (int i = 2; i < 13; ++i)
        labels[i]->setEnabled(enabled);
}

// Example: an empty channel gets 145.5 typed; it is checked against the band limits and shown
// formatted, the raster is taken from it, TX is checked again and, being empty, gets the RX text,
// and the fields get a new channel's defaults with the focus on TX.
void ChannelEditDialog::Impl::commitReceive() {
    if (rx->text().isEmpty()) {
        // Emptying a channel that was set clears and disables its fields; an already empty one
        // needs nothing.
        if (!committedRx.isEmpty())
            showEmptyChannel();
        committedRx.clear();
        return;
    }
    const ChannelFrequencyCheck checked =
        checkEditedReceive(enteredNumber(rx->text()), state.bandLimits);
    const QString rxText = shownFrequency(checked.value);
    rx->setText(rxText);
    if (checked.outOfRange)
        warnOutOfRange();
    raster = rasterOfShownFrequency(checked.value);
    // The TX value is checked again, now against the raster of the new RX frequency.
    commitTransmit();
    if (tx->text().isEmpty())
        tx->setText(rxText);
    // Only when the channel was empty before this commit.
    if (committedRx.isEmpty()) {
        showFields(ChannelEdit{}); // a new channel's defaults
        tx->setFocus(Qt::OtherFocusReason);
    }
    committedRx = rxText;
}

void ChannelEditDialog::Impl::commitTransmit() {
    // An empty TX box stays empty; edited then stores the receive frequency as the transmit one.
    if (tx->text().isEmpty())
        return;
    const ChannelFrequencyCheck checked =
        checkEditedTransmit(enteredNumber(tx->text()), state.bandLimits, raster);
    tx->setText(shownFrequency(checked.value));
    if (checked.outOfRange)
        warnOutOfRange();
    raster = rasterOfShownFrequency(checked.value);
}

ChannelEdit ChannelEditDialog::Impl::edited() const {
    ChannelEdit edit;
    // An empty RX box stores the channel as unused, with a default record.
    edit.inUse = !rx->text().isEmpty();
    if (!edit.inUse)
        return edit;
    edit.receive = frequencyOf(rx->text());
    // An emptied TX box means simplex: the radio never gets a transmit frequency of 0 MHz.
    edit.transmit = tx->text().isEmpty() ? edit.receive : frequencyOf(tx->text());
    // The form's own controls are read into edit, with the record loaded when the dialog opened
    // passed alongside.
    form.read(edit, loaded);
    edit.txStop = txStop->isChecked();
    edit.scanned = scan->isChecked();
    edit.raster = raster;
    edit.name = name->text().toLatin1().toStdString();
    return edit;
}

void ChannelEditDialog::Impl::ok() {
    // A box that still has the focus is committed first, so its value is checked and shown before
    // the record is built.
    form.commitFocusedBox();
    storeChannelEdit(state.image, channel, edited());
    // accept after storing; exec then returns Accepted.
    dialog->accept();
}

// The window flags ask only for a title bar, a system menu and a close button.
ChannelEditDialog::ChannelEditDialog(AppState& state, Prompter& prompter, int channel,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      impl_(std::make_unique<Impl>(this, state, prompter, channel)) {
    setObjectName(QStringLiteral("frmMrEdit"));
    setWindowTitle(localText(Text::MenuChannelEdit));
    // The title shows the access key of the button that opens the dialog; a screen reader
    // would spell it out. It also says which channel the dialog edits.
    setAccessibleName(localCaption(Text::MenuChannelEdit));
    setAccessibleDescription(impl_->number->text());
    setWindowIcon(QApplication::windowIcon());
    // Filled after the window is named; fill writes every box and may move the focus.
    impl_->fill();
}

ChannelEditDialog::~ChannelEditDialog() = default;

void ChannelEditDialog::done(int result) {
    // The form learns that the dialog is closing before QDialog::done hides it.
    impl_->form.closing = true;
    QDialog::done(result);
}

bool editChannel(QWidget* parent, AppState& state, Prompter& prompter, int channel) {
    // Any number outside 1 to kChannelCount, 0 and negatives included, opens channel 1.
    if (channel < 1 || channel > kChannelCount)
        channel = 1;
    ChannelEditDialog dialog(state, prompter, channel, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
