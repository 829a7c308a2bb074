#include "dialogs/channel_edit_dialog.h"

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

#include "common/finish_click.h"
#include "dialogs/record_edit_fields.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"
#include "image/frequency.h"
#include "image/tone_list.h"

namespace orvel {

namespace {
constexpr int kTitleTextId = 1041;
constexpr int kChannelTextId = 1205;
constexpr int kNameTextId = 1247;
constexpr int kRxTextId = 1200, kTxTextId = 1202, kDecodeTextId = 1211, kEncodeTextId = 1212;
constexpr int kPowerTextId = 1213, kBandwidthTextId = 1216, kBeatShiftTextId = 1228;
constexpr int kOptionTextId = 1222;
constexpr int kVoxTextId = 1253, kBclTextId = 1254, kScanTextId = 1255, kTxStopTextId = 1256;
constexpr int kOkTextId = 1102, kCancelTextId = 1103;
constexpr int kOutOfRangeTextId = 1229;
constexpr std::array<int, 3> kPowerTextIds{1214, 1248, 1215};
constexpr std::array<int, 2> kBandwidthTextIds{1217, 1218};
constexpr std::array<int, 3> kOptionTextIds{1101, 1251, 1252};
constexpr std::array<int, 2> kBeatShiftTextIds{1101, 1100};

QString shownFrequency(Frequency value) {
    return QString::fromStdString(formatFrequency(value, FrequencyPattern::Shown));
}

EnteredFrequency enteredNumber(const QString& text) {
    return readEnteredNumber(text.toStdString());
}

// A frequency box's text as the record stores it (to the nearest 10 Hz).
Frequency frequencyOf(const QString& text) { return roundToMultiple(enteredNumber(text), 1); }

int listPosition(ToneCode code) {
    const int position = positionFromToneCode(code);
    return position < toneListCount ? position : -1; // a code past the list shows no entry
}

QComboBox* newList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    setUpFieldList(list);
    list->addItems(items);
    return list;
}

template <std::size_t N>
QStringList texts(const std::array<int, N>& ids) {
    QStringList result;
    for (const int id : ids)
        result << localText(id);
    return result;
}
} // namespace

class ChannelEditDialog::Impl {
public:
    Impl(ChannelEditDialog* dialog, AppState& state, Prompter& prompter, int channel);

    void fill();
    void showFields(const ChannelEdit& edit);
    void showEmptyChannel();
    void enableFields(bool enabled);

    void commitReceive();
    void commitTransmit();
    bool mayCommit() const; // not while the dialog closes or Cancel takes the focus
    void warnOutOfRange() {
        prompter.ask(Prompt{localText(kOutOfRangeTextId)});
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
    Raster raster = Raster::Khz5;
    bool closing = false;

    QGroupBox* frame;
    QLabel* number;
    FieldBox* rx;
    FieldBox* tx;
    QComboBox* decode;
    QComboBox* encode;
    QComboBox* power;
    QComboBox* bandwidth;
    QComboBox* beatShift;
    QComboBox* option;
    QCheckBox* vox;
    QCheckBox* bcl;
    QCheckBox* scan;
    QCheckBox* txStop;
    QGroupBox* nameFrame;
    FieldBox* name;
    QPushButton* okButton;
    QPushButton* cancelButton;
    std::array<QLabel*, 13> labels{}; // Label1(1) .. Label1(12); index 0 unused
};

ChannelEditDialog::Impl::Impl(ChannelEditDialog* d, AppState& appState, Prompter& appPrompter,
                              int ch)
    : dialog(d), state(appState), prompter(appPrompter), channel(ch) {
    frame = new QGroupBox(localText(kChannelTextId), d);
    frame->setObjectName(QStringLiteral("Frame1"));
    number = new QLabel(localText(kChannelTextId) + QLatin1Char(' ') + QString::number(channel),
                        frame);
    number->setObjectName(QStringLiteral("lblChNum10"));
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);

    rx = new FieldBox(frame);
    rx->setObjectName(QStringLiteral("txtRxFreq"));
    tx = new FieldBox(frame);
    tx->setObjectName(QStringLiteral("TxtTxFreq"));
    for (FieldBox* box : {rx, tx}) {
        box->setCharacterFilter(frequencyCharacter, 0, InsertionFilter::Misfit::RefuseWhole);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000")));
    }

    QStringList tones;
    for (int position = 0; position < toneListCount; ++position)
        tones << QString::fromStdString(toneListText(position));
    decode = newList(frame, "cboDecode", tones);
    encode = newList(frame, "cboEncode", tones);
    power = newList(frame, "cboTxPower", texts(kPowerTextIds));
    bandwidth = newList(frame, "cboBankWide", texts(kBandwidthTextIds));
    beatShift = newList(frame, "cboChBeat", texts(kBeatShiftTextIds));
    option = newList(frame, "cboChOption", texts(kOptionTextIds));

    auto newCheck = [this](const char* objectName) {
        auto* check = new QCheckBox(frame);
        check->setObjectName(QLatin1String(objectName));
        return check;
    };
    vox = newCheck("chkChVox");
    bcl = newCheck("chkChBCL");
    scan = newCheck("chkChScan");
    txStop = newCheck("chkChTxStop");

    nameFrame = new QGroupBox(localText(kChannelTextId) + localText(kNameTextId), frame);
    nameFrame->setObjectName(QStringLiteral("Frame2"));
    name = new FieldBox(nameFrame);
    name->setObjectName(QStringLiteral("TxtChName"));
    name->setCharacterFilter(channelNameQChar, kChannelNameShownLength,
                             InsertionFilter::Misfit::KeepWhatFits);
    // The selection does not count: with five characters a key is refused even over it.
    name->mayType = [this] {
        return name->text().size() < kChannelNameShownLength && !rx->text().isEmpty();
    };

    // Label1(1) .. Label1(12) in their control-array order; index 0 is not used.
    const std::array<int, 13> labelTextIds{0,
                                           kRxTextId,
                                           kTxTextId,
                                           kDecodeTextId,
                                           kEncodeTextId,
                                           kPowerTextId,
                                           kBandwidthTextId,
                                           kBeatShiftTextId,
                                           kOptionTextId,
                                           kVoxTextId,
                                           kBclTextId,
                                           kScanTextId,
                                           kTxStopTextId};
    const std::array<QWidget*, 13> labelled{nullptr, rx,        tx,        decode, encode,
                                            power,   bandwidth, beatShift, option, vox,
                                            bcl,     scan,      txStop};
    for (int i = 1; i < 13; ++i) {
        labels[i] = new QLabel(localText(labelTextIds[i]), frame);
        labels[i]->setObjectName(QStringLiteral("Label1%1").arg(i));
        labels[i]->setBuddy(labelled[i]);
    }
    // The check boxes carry no text of their own; their labels name them.
    vox->setAccessibleName(labels[9]->text());
    bcl->setAccessibleName(labels[10]->text());
    scan->setAccessibleName(labels[11]->text());
    txStop->setAccessibleName(labels[12]->text());

    // The beat shift travels from the record into its list and back, but is never shown.
    beatShift->hide();
    labels[7]->hide();

    okButton = new QPushButton(localText(kOkTextId), d);
    okButton->setObjectName(QStringLiteral("Command2"));
    cancelButton = new QPushButton(localText(kCancelTextId), d);
    cancelButton->setObjectName(QStringLiteral("Command1"));

    auto* fields = new QGridLayout;
    auto place = [&](int label, int row, int column) {
        fields->addWidget(labels[label], row, column * 2);
        fields->addWidget(labelled[label], row, column * 2 + 1);
    };
    place(1, 0, 0);
    place(2, 0, 1);
    place(3, 1, 0);
    place(4, 1, 1);
    place(5, 2, 0);
    place(6, 2, 1);
    place(8, 3, 0);
    place(7, 3, 1);
    place(9, 4, 0);
    place(10, 4, 1);
    place(11, 5, 0);
    place(12, 5, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(name);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(number);
    frameLayout->addLayout(fields);
    frameLayout->addWidget(nameFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(d);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    chainFields({rx, tx, decode, encode, power, bandwidth, beatShift, option, name, vox, bcl, scan,
                 txStop},
                okButton, cancelButton);

    rx->onLeave = [this] {
        if (mayCommit())
            commitReceive();
    };
    tx->onLeave = [this] {
        if (mayCommit())
            commitTransmit();
    };
    QObject::connect(okButton, &QPushButton::clicked, d, [this] { ok(); });
    QObject::connect(cancelButton, &QPushButton::clicked, d, &QDialog::reject);
}

void ChannelEditDialog::Impl::fill() {
    loaded = loadChannelEdit(state.image, channel);
    if (loaded.inUse) {
        rx->showText(shownFrequency(loaded.receive));
        tx->showText(shownFrequency(loaded.transmit));
        showFields(loaded);
        raster = loaded.raster;
    } else {
        showEmptyChannel();
    }
    committedRx = rx->text();
    rx->setFocus(Qt::OtherFocusReason);
}

void ChannelEditDialog::Impl::showFields(const ChannelEdit& edit) {
    decode->setCurrentIndex(listPosition(edit.decode));
    encode->setCurrentIndex(listPosition(edit.encode));
    power->setCurrentIndex(edit.power);
    bandwidth->setCurrentIndex(edit.narrow ? 1 : 0);
    beatShift->setCurrentIndex(edit.beatShift ? 1 : 0);
    option->setCurrentIndex(edit.option);
    vox->setChecked(edit.vox);
    bcl->setChecked(edit.bcl);
    scan->setChecked(edit.scanned);
    txStop->setChecked(edit.txStop);
    name->showText(QString::fromLatin1(edit.name));
    enableFields(true);
}

void ChannelEditDialog::Impl::showEmptyChannel() {
    tx->clear();
    name->clear();
    // The focus may be on its way into a field about to be disabled (Tab from the RX box):
    // it goes on to OK, the next control that stays enabled.
    QWidget* focused = dialog->focusWidget();
    if (focused && focused != rx && focused != okButton && focused != cancelButton)
        okButton->setFocus(Qt::TabFocusReason);
    for (QComboBox* list : {decode, encode, power, bandwidth, beatShift, option})
        list->setCurrentIndex(-1);
    for (QCheckBox* check : {vox, bcl, scan, txStop})
        check->setChecked(false);
    enableFields(false);
}

void ChannelEditDialog::Impl::enableFields(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{tx, decode, encode, power, bandwidth, beatShift, option,
                                         vox, bcl, scan, txStop, nameFrame})
        control->setEnabled(enabled);
    for (int i = 2; i < 13; ++i)
        labels[i]->setEnabled(enabled);
}

bool ChannelEditDialog::Impl::mayCommit() const {
    // A box left for Cancel is not checked: Cancel throws the entry away anyway.
    return !closing && QApplication::focusWidget() != cancelButton;
}

void ChannelEditDialog::Impl::commitReceive() {
    if (rx->text().isEmpty()) {
        if (!committedRx.isEmpty())
            showEmptyChannel();
        committedRx.clear();
        return;
    }
    const ChannelFrequencyCheck checked = checkEditedReceive(enteredNumber(rx->text()),
                                                             state.bandLimits);
    const QString rxText = shownFrequency(checked.value);
    rx->setText(rxText);
    if (checked.outOfRange)
        warnOutOfRange();
    raster = rasterOfShownFrequency(checked.value);
    commitTransmit();
    if (tx->text().isEmpty())
        tx->setText(rxText);
    if (committedRx.isEmpty()) {
        showFields(ChannelEdit{}); // a new channel's defaults
        tx->setFocus(Qt::OtherFocusReason);
    }
    committedRx = rxText;
}

void ChannelEditDialog::Impl::commitTransmit() {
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
    edit.inUse = !rx->text().isEmpty();
    if (!edit.inUse)
        return edit;
    edit.receive = frequencyOf(rx->text());
    // An emptied TX box means simplex: the radio never gets a transmit frequency of 0 MHz.
    edit.transmit = tx->text().isEmpty() ? edit.receive : frequencyOf(tx->text());
    // A stored tone past the list's end shows no entry and is kept unless another is chosen.
    edit.decode = decode->currentIndex() >= 0 ? toneCodeFromPosition(decode->currentIndex())
                                              : loaded.decode;
    edit.encode = encode->currentIndex() >= 0 ? toneCodeFromPosition(encode->currentIndex())
                                              : loaded.encode;
    edit.power = power->currentIndex();
    edit.option = option->currentIndex();
    edit.beatShift = beatShift->currentIndex() == 1;
    edit.narrow = bandwidth->currentIndex() == 1;
    edit.vox = vox->isChecked();
    edit.bcl = bcl->isChecked();
    edit.txStop = txStop->isChecked();
    edit.scanned = scan->isChecked();
    edit.raster = raster;
    edit.name = name->text().toLatin1().toStdString();
    return edit;
}

void ChannelEditDialog::Impl::ok() {
    // OK pressed by its access key leaves the focus where it was: commit that box first.
    if (rx->hasFocus())
        commitReceive();
    else if (tx->hasFocus())
        commitTransmit();
    storeChannelEdit(state.image, channel, edited());
    dialog->accept();
}

ChannelEditDialog::ChannelEditDialog(AppState& state, Prompter& prompter, int channel,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      impl_(std::make_unique<Impl>(this, state, prompter, channel)) {
    setObjectName(QStringLiteral("frmMrEdit"));
    setWindowTitle(localText(kTitleTextId));
    setWindowIcon(QApplication::windowIcon());
    impl_->fill();
}

ChannelEditDialog::~ChannelEditDialog() {
    // The boxes may still report a focus change while the dialog's children are destroyed.
    impl_->closing = true;
    impl_->rx->onLeave = nullptr;
    impl_->tx->onLeave = nullptr;
}

void ChannelEditDialog::done(int result) {
    impl_->closing = true;
    QDialog::done(result);
}

bool editChannel(QWidget* parent, AppState& state, Prompter& prompter, int channel) {
    if (channel < 1 || channel > kChannelCount)
        channel = 1;
    ChannelEditDialog dialog(state, prompter, channel, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
