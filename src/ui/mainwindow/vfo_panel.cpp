// SPDX-License-Identifier: GPL-3.0-or-later
#include "vfo_panel.h"

#include "commands/edit_commands.h"
#include "common/character_sized_list.h"
#include "common/text_box.h"
#include "common/tone_list_model.h"
#include "common/wheel_guard.h"
#include "image/channel_record.h"
#include "image/frequency.h"
#include "image/tone_list.h"
#include "image/vfo_check.h"
#include "image/vfo_record.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

namespace orvel {

namespace {

constexpr int kRxFreqHelpId = 7001;
constexpr int kStepHelpId = 7002;
constexpr int kOffsetFreqHelpId = 7003;
constexpr int kDuplexHelpId = 7004;
constexpr int kDecodeHelpId = 7005;

// How many characters a box takes from the keyboard.
constexpr int kRxTypedLimit = 9;
constexpr int kOffsetTypedLimit = 8;

constexpr std::array<Text, 6> kLabelTexts{Text::RxFreq, Text::Step,   Text::OffsetFreq,
                                          Text::Duplex, Text::Decode, Text::Encode};
constexpr std::array<Text, 3> kDuplexTexts{Text::OffLower, Text::Plus, Text::Minus};

QString shownFrequency(Frequency value) {
    return QString::fromStdString(formatFrequency(value, FrequencyPattern::Shown));
}

// A drop-down list of the panel: Enter moves the focus on as Tab does.
// Sized for the longest text ("D754I", "6.25K", "Minus").
class PanelList : public CharacterSizedList {
  public:
    explicit PanelList(QWidget* parent) : CharacterSizedList(6, parent) {
        ignoreWheelUnlessFocused(this); // a wheel passing over must not change the VFO
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            focusNextChild();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

} // namespace

class VfoPanel::Impl {
  public:
    Impl(VfoPanel* panel, AppState& state, Prompter& prompter, EditHistory& history);

    void recorded(const std::function<void()>& change) { command::editVfoPanel(history, change); }

    // The check of one frequency box: the box shows the checked value, the record stores it,
    // and only then is an out-of-range entry reported.
    void check(VfoBox box);

    void stepChosen(int index);
    void duplexChosen(int index);
    void toneChosen(ToneSlot slot, int position);

    // Shows entry as if the user had chosen it: the list's handler runs when the entry differs
    // from the one shown. When the list already shows it but the image holds the field in
    // another form (a value outside the list's range, an unusual tone code), rewrite runs,
    // so that the image ends as the panel shows it.
    static void showEntry(QComboBox* list, int entry, bool storedAsShown,
                          const std::function<void()>& rewrite);

    AppState& state;
    Prompter& prompter;
    EditHistory& history;
    FrequencyBox* rxBox;
    FrequencyBox* offsetBox;
    std::array<QLabel*, 6> labels{};
    PanelList* step;
    PanelList* duplex;
    PanelList* decode;
    PanelList* encode;
    QPushButton* more;
    ToneListModel* tones; // the entries of decode and encode
};

VfoPanel::Impl::Impl(VfoPanel* panel, AppState& appState, Prompter& appPrompter,
                     EditHistory& appHistory)
    : state(appState), prompter(appPrompter), history(appHistory),
      rxBox(new FrequencyBox(kRxTypedLimit, panel)),
      offsetBox(new FrequencyBox(kOffsetTypedLimit, panel)), step(new PanelList(panel)),
      duplex(new PanelList(panel)), decode(new PanelList(panel)), encode(new PanelList(panel)),
      more(new QPushButton(panel)), tones(new ToneListModel(panel)) {
    // The check runs when Enter is typed (before the focus moves on) and when the focus moves
    // to another control.
    for (FrequencyBox* box : {rxBox, offsetBox})
        box->setContextMenuPolicy(Qt::NoContextMenu);
    rxBox->setObjectName(QStringLiteral("txtVfoFreq0"));
    rxBox->setReadOnly(true);
    offsetBox->setObjectName(QStringLiteral("txtVfoFreq1"));
    step->setObjectName(QStringLiteral("cboVfoStep"));
    duplex->setObjectName(QStringLiteral("cboVfoDuplex"));
    decode->setObjectName(QStringLiteral("cboVfoDeCode"));
    encode->setObjectName(QStringLiteral("cboVfoEncode"));
    more->setObjectName(QStringLiteral("Command1"));

    rxBox->setProperty("helpId", kRxFreqHelpId);
    step->setProperty("helpId", kStepHelpId);
    offsetBox->setProperty("helpId", kOffsetFreqHelpId);
    duplex->setProperty("helpId", kDuplexHelpId);
    decode->setProperty("helpId", kDecodeHelpId);

    const int boxWidth = rxBox->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000"));
    rxBox->setMinimumWidth(boxWidth);
    offsetBox->setMinimumWidth(boxWidth);

    for (const char* text : kVfoStepTexts)
        step->addItem(QString::fromLatin1(text));
    for (std::size_t i = 0; i < kDuplexTexts.size(); ++i)
        duplex->addItem(QString());
    decode->setModel(tones);
    encode->setModel(tones);

    const std::array<QWidget*, 6> controls{rxBox, step, offsetBox, duplex, decode, encode};
    auto* layout = new QGridLayout(panel);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        labels[i] = new QLabel(panel);
        labels[i]->setObjectName(QStringLiteral("lblVFO%1").arg(i));
        labels[i]->setBuddy(controls[i]);
        const int column = static_cast<int>(i);
        layout->addWidget(labels[i], 0, column);
        layout->addWidget(controls[i], 1, column);
    }
    layout->addWidget(more, 1, static_cast<int>(controls.size()));
    layout->setColumnStretch(static_cast<int>(controls.size()) + 1, 1);
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    QWidget::setTabOrder(encode, more);

    // Enter and leaving a box check it.
    for (const VfoBox box : {VfoBox::Receive, VfoBox::Offset}) {
        FrequencyBox* edit = box == VfoBox::Receive ? rxBox : offsetBox;
        const auto checkBox = [this, box] { recorded([this, box] { check(box); }); };
        QObject::connect(edit, &TextBox::enterPressed, panel, checkBox);
        QObject::connect(edit, &TextBox::left, panel, checkBox);
    }
    // currentIndexChanged covers the user's choice and a refresh that shows another entry
    // alike; showing the entry a list already shows runs nothing.
    QObject::connect(step, &QComboBox::currentIndexChanged, panel,
                     [this](int index) { recorded([this, index] { stepChosen(index); }); });
    QObject::connect(duplex, &QComboBox::currentIndexChanged, panel,
                     [this](int index) { recorded([this, index] { duplexChosen(index); }); });
    QObject::connect(decode, &QComboBox::currentIndexChanged, panel, [this](int index) {
        recorded([this, index] { toneChosen(ToneSlot::Decode, index); });
    });
    QObject::connect(encode, &QComboBox::currentIndexChanged, panel, [this](int index) {
        recorded([this, index] { toneChosen(ToneSlot::Encode, index); });
    });
    QObject::connect(more, &QPushButton::clicked, panel, &VfoPanel::moreRequested);
}

void VfoPanel::Impl::check(VfoBox box) {
    FrequencyBox* edit = box == VfoBox::Receive ? rxBox : offsetBox;
    const VfoCheck result =
        checkVfoFrequency(box, readEnteredNumber(edit->text().toStdString()), state.bandLimits,
                          state.maxOffset, step->currentIndex());
    edit->setText(shownFrequency(result.value));
    commitVfoFrequency(state.image, box, result.value);
    if (result.outOfRange)
        prompter.ask(Prompt{localText(Text::FrequencyIsOutOfRange)});
}

void VfoPanel::Impl::stepChosen(int index) {
    if (index < 0)
        return;
    commitVfoStep(state.image, index);
    check(VfoBox::Receive);
    check(VfoBox::Offset);
}

void VfoPanel::Impl::duplexChosen(int index) {
    if (index >= 0)
        commitVfoDuplex(state.image, index);
}

void VfoPanel::Impl::toneChosen(ToneSlot slot, int position) {
    // No entry is shown for a stored code past the list's end; its bytes stay until a choice.
    if (position >= 0)
        commitVfoTone(state.image, slot, position);
}

void VfoPanel::Impl::showEntry(QComboBox* list, int entry, bool storedAsShown,
                               const std::function<void()>& rewrite) {
    if (list->currentIndex() != entry)
        list->setCurrentIndex(entry);
    else if (!storedAsShown)
        rewrite();
}

VfoPanel::VfoPanel(AppState& state, Prompter& prompter, EditHistory& history, QWidget* parent)
    : QGroupBox(parent), impl_(std::make_unique<Impl>(this, state, prompter, history)) {
    setObjectName(QStringLiteral("fraVfo"));
    applyLanguage();
}

VfoPanel::~VfoPanel() {
    // The children outlive impl_ by a moment; nothing they do may reach it.
    for (QWidget* control :
         std::initializer_list<QWidget*>{impl_->rxBox, impl_->offsetBox, impl_->step, impl_->duplex,
                                         impl_->decode, impl_->encode})
        control->disconnect(this);
}

void VfoPanel::commitPendingEdit() {
    // isModified: the user changed the text after the box was last set (by a check or a
    // refresh).
    if (impl_->rxBox->isModified())
        impl_->recorded([this] { impl_->check(VfoBox::Receive); });
    if (impl_->offsetBox->isModified())
        impl_->recorded([this] { impl_->check(VfoBox::Offset); });
}

void VfoPanel::applyLanguage() {
    setTitle(localText(Text::Vfo));
    // A screen reader names each control by its caption and the panel: the grid below has the
    // same captions.
    for (std::size_t i = 0; i < impl_->labels.size(); ++i) {
        impl_->labels[i]->setText(localText(kLabelTexts[i]));
        impl_->labels[i]->buddy()->setAccessibleName(
            localText(Text::ControlOfVfo).arg(localText(kLabelTexts[i])));
    }
    for (std::size_t i = 0; i < kDuplexTexts.size(); ++i)
        impl_->duplex->setItemText(static_cast<int>(i), localText(kDuplexTexts[i]));
    impl_->tones->applyLanguage();
    impl_->more->setText(localText(Text::More));
}

void VfoPanel::refreshFromImage() {
    Impl& d = *impl_;
    const MemoryImage& image = d.state.image;
    d.rxBox->setText(shownFrequency(vfoFrequency(image, VfoBox::Receive)));
    d.offsetBox->setText(shownFrequency(vfoFrequency(image, VfoBox::Offset)));

    const int step = vfoStepIndex(image);
    // The step's handler runs on every refresh, also when the list already shows the step, so
    // that both frequency boxes are checked against the band whatever the image brought.
    Impl::showEntry(d.step, step, false, [&d, step] { d.stepChosen(step); });

    const int duplex = vfoDuplex(image);
    Impl::showEntry(d.duplex, duplex, vfoDuplexStoredAsShown(image),
                    [&d, duplex] { d.duplexChosen(duplex); });

    for (const ToneSlot slot : {ToneSlot::Decode, ToneSlot::Encode}) {
        QComboBox* list = slot == ToneSlot::Decode ? d.decode : d.encode;
        const int position = vfoTonePosition(image, slot);
        if (position >= toneListCount) {
            list->setCurrentIndex(-1);
            continue;
        }
        Impl::showEntry(list, position, vfoToneStoredAsShown(image, slot),
                        [&d, slot, position] { d.toneChosen(slot, position); });
    }
}

} // namespace orvel
