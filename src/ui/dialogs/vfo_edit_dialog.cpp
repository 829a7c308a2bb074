#include "dialogs/vfo_edit_dialog.h"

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
#include "image/frequency.h"
#include "image/tone_list.h"
#include "image/vfo_edit.h"
#include "image/vfo_record.h"

namespace orvel {

namespace {
constexpr int kVfoTextId = 1245, kEditTextId = 1257;
constexpr int kRxTextId = 1200, kOffsetTextId = 1240, kStepTextId = 1246, kDuplexTextId = 1416;
constexpr int kVoxTextId = 1253, kBeatShiftTextId = 1228, kBandwidthTextId = 1216;
constexpr int kOptionTextId = 1222, kBclTextId = 1254, kPowerTextId = 1213;
constexpr int kDecodeTextId = 1211, kEncodeTextId = 1212;
constexpr int kOkTextId = 1102, kCancelTextId = 1103;
constexpr int kOutOfRangeTextId = 1229, kOffsetOutOfRangeTextId = 1643;
constexpr std::array<int, 3> kDuplexTextIds{1101, 1242, 1243};
constexpr std::array<int, 3> kPowerTextIds{1214, 1248, 1215};
constexpr std::array<int, 2> kBandwidthTextIds{1217, 1218};
constexpr std::array<int, 3> kOptionTextIds{1101, 1251, 1252};
constexpr std::array<int, 2> kBeatShiftTextIds{1101, 1100};

// Label1(0) .. Label1(11) in their control-array order.
constexpr std::array<int, 12> kLabelTextIds{
    kRxTextId,        kOffsetTextId, kStepTextId, kDuplexTextId, kBandwidthTextId, kVoxTextId,
    kBeatShiftTextId, kOptionTextId, kBclTextId,  kPowerTextId,  kDecodeTextId,    kEncodeTextId};

QString shownFrequency(Frequency value) {
    return QString::fromStdString(formatFrequency(value, FrequencyPattern::Shown));
}

EnteredFrequency enteredNumber(const QString& text) {
    return readEnteredNumber(text.toStdString());
}

int listPosition(ToneCode code) {
    const int position = positionFromToneCode(code);
    return position < toneListCount ? position : -1; // a code past the list shows no entry
}

template <std::size_t N>
QStringList texts(const std::array<int, N>& ids) {
    QStringList result;
    for (const int id : ids)
        result << localText(id);
    return result;
}

QComboBox* newList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    setUpFieldList(list);
    list->addItems(items);
    return list;
}
} // namespace

class VfoEditDialog::Impl {
public:
    Impl(VfoEditDialog* dialog, AppState& state, Prompter& prompter);

    void fill();
    void commitReceive();
    void commitOffset();
    void stepChosen();
    bool mayCommit() const { return !closing && QApplication::focusWidget() != cancelButton; }
    VfoEdit edited() const;
    void ok();

    VfoEditDialog* dialog;
    AppState& state;
    Prompter& prompter;
    VfoEdit loaded;
    QString openingRx;
    bool closing = false;

    QGroupBox* frame;
    FieldBox* rx;
    FieldBox* offset;
    QComboBox* decode;
    QComboBox* encode;
    QComboBox* step;
    QComboBox* duplex;
    QComboBox* power;
    QComboBox* bandwidth;
    QComboBox* option;
    QComboBox* beatShift;
    QCheckBox* vox;
    QCheckBox* bcl;
    QPushButton* okButton;
    QPushButton* cancelButton;
    std::array<QLabel*, 12> labels{};
};

VfoEditDialog::Impl::Impl(VfoEditDialog* d, AppState& appState, Prompter& appPrompter)
    : dialog(d), state(appState), prompter(appPrompter) {
    frame = new QGroupBox(localText(kVfoTextId), d);
    frame->setObjectName(QStringLiteral("Frame1"));

    rx = new FieldBox(frame);
    rx->setObjectName(QStringLiteral("VfoRxFreq"));
    offset = new FieldBox(frame);
    offset->setObjectName(QStringLiteral("VfoOffSet"));
    for (FieldBox* box : {rx, offset})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000")));

    QStringList tones;
    for (int position = 0; position < toneListCount; ++position)
        tones << QString::fromStdString(toneListText(position));
    QStringList steps;
    for (const char* text : kVfoStepTexts)
        steps << QString::fromLatin1(text);
    decode = newList(frame, "VfoDeCode", tones);
    encode = newList(frame, "VfoEncode", tones);
    step = newList(frame, "VfoStep", steps);
    duplex = newList(frame, "VfoDuplex", texts(kDuplexTextIds));
    power = newList(frame, "VfoTxPower", texts(kPowerTextIds));
    bandwidth = newList(frame, "VfoBankWide", texts(kBandwidthTextIds));
    option = newList(frame, "VfoOption", texts(kOptionTextIds));
    beatShift = newList(frame, "VfoBeatShift", texts(kBeatShiftTextIds));
    vox = new QCheckBox(frame);
    vox->setObjectName(QStringLiteral("ChkVfoVox"));
    bcl = new QCheckBox(frame);
    bcl->setObjectName(QStringLiteral("ChkVfoBcl"));

    const std::array<QWidget*, 12> labelled{rx,        offset, step, duplex, bandwidth, vox,
                                            beatShift, option, bcl,  power,  decode,    encode};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i] = new QLabel(localText(kLabelTextIds[i]), frame);
        labels[i]->setObjectName(QStringLiteral("Label1%1").arg(i));
        labels[i]->setBuddy(labelled[i]);
    }
    // The check boxes carry no text of their own; their labels name them.
    vox->setAccessibleName(labels[5]->text());
    bcl->setAccessibleName(labels[8]->text());
    // The beat shift travels from the record into its list and back, but is never shown.
    beatShift->hide();
    labels[6]->hide();

    okButton = new QPushButton(localText(kOkTextId), d);
    okButton->setObjectName(QStringLiteral("Command1"));
    cancelButton = new QPushButton(localText(kCancelTextId), d);
    cancelButton->setObjectName(QStringLiteral("Command2"));

    auto* fields = new QGridLayout(frame);
    auto place = [&](int label, int row, int column) {
        fields->addWidget(labels[label], row, column * 2);
        fields->addWidget(labelled[label], row, column * 2 + 1);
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
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(d);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    chainFields({rx, offset, decode, encode, step, duplex, power, bandwidth, beatShift, option, vox,
                 bcl},
                okButton, cancelButton);

    rx->onLeave = [this] {
        if (mayCommit())
            commitReceive();
    };
    offset->onLeave = [this] {
        if (mayCommit())
            commitOffset();
    };
    QObject::connect(okButton, &QPushButton::clicked, d, [this] { ok(); });
    QObject::connect(cancelButton, &QPushButton::clicked, d, &QDialog::reject);
}

void VfoEditDialog::Impl::fill() {
    // The VFO panel shows the image's VFO record as it is (a step, duplex or tone it cannot
    // show already rewritten by its refresh), so the record gives the panel's selections.
    loaded = loadVfoEdit(state.image);
    rx->setText(shownFrequency(loaded.receive));
    offset->setText(shownFrequency(loaded.offset));
    decode->setCurrentIndex(listPosition(loaded.decode));
    encode->setCurrentIndex(listPosition(loaded.encode));
    step->setCurrentIndex(loaded.step);
    duplex->setCurrentIndex(loaded.duplex);
    power->setCurrentIndex(loaded.power);
    bandwidth->setCurrentIndex(loaded.narrow ? 1 : 0);
    option->setCurrentIndex(loaded.option);
    beatShift->setCurrentIndex(loaded.beatShift ? 1 : 0);
    vox->setChecked(loaded.vox);
    bcl->setChecked(loaded.bcl);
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
        prompter.ask(Prompt{localText(kOutOfRangeTextId)});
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
        prompter.ask(Prompt{localText(kOffsetOutOfRangeTextId)});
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
    edit.receive = roundToMultiple(enteredNumber(rx->text()), 1);
    edit.offset = offset->text().isEmpty() ? 0 : roundToMultiple(enteredNumber(offset->text()), 1);
    // A stored tone past the list's end shows no entry and is kept unless another is chosen.
    edit.decode = decode->currentIndex() >= 0 ? toneCodeFromPosition(decode->currentIndex())
                                              : loaded.decode;
    edit.encode = encode->currentIndex() >= 0 ? toneCodeFromPosition(encode->currentIndex())
                                              : loaded.encode;
    edit.step = step->currentIndex();
    edit.duplex = duplex->currentIndex();
    edit.power = power->currentIndex();
    edit.option = option->currentIndex();
    edit.beatShift = beatShift->currentIndex() == 1;
    edit.narrow = bandwidth->currentIndex() == 1;
    edit.vox = vox->isChecked();
    edit.bcl = bcl->isChecked();
    return edit;
}

void VfoEditDialog::Impl::ok() {
    // OK pressed by its access key leaves the focus where it was: commit that box first.
    if (rx->hasFocus())
        commitReceive();
    else if (offset->hasFocus())
        commitOffset();
    storeVfoEdit(state.image, edited());
    dialog->accept();
}

VfoEditDialog::VfoEditDialog(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      impl_(std::make_unique<Impl>(this, state, prompter)) {
    setObjectName(QStringLiteral("frmVfoEdit"));
    setWindowTitle(localText(kVfoTextId) + localText(kEditTextId));
    setWindowIcon(QApplication::windowIcon());
    impl_->fill();
}

VfoEditDialog::~VfoEditDialog() {
    // The boxes may still report a focus change while the dialog's children are destroyed.
    impl_->closing = true;
    impl_->rx->onLeave = nullptr;
    impl_->offset->onLeave = nullptr;
    impl_->step->disconnect(this);
}

void VfoEditDialog::done(int result) {
    impl_->closing = true;
    QDialog::done(result);
}

bool editVfo(QWidget* parent, AppState& state, Prompter& prompter) {
    VfoEditDialog dialog(state, prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
