// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_info_dialog.h"

#include "common/text_box.h"
#include "dialogs/settings_controls.h"
#include "image/model_info.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// How many digits a band-edge box accepts. It is also the length at which a typed edge is brought
// into range at once, rather than when the box is left.
constexpr int kEdgeDigits = 3;

} // namespace

// Impl watches key releases in the two edge boxes and keeps the chosen type's range for limit().
// It also keeps the type the dialog opened with, so apply() can pass both the old and the new
// choice.
class ModelInfoDialog::Impl : public QObject {
  public:
    Impl(ModelInfoDialog& dialog, AppState& state, Prompter& prompter);

    void chooseType(int index);
    void limit(EdgeBox box);
    BandLimits edges() const;
    bool confirm();
    void apply();

    bool eventFilter(QObject* watched, QEvent* event) override;

    ModelInfoDialog& q;
    AppState& state;
    Prompter& prompter;
    SettingList* list = nullptr;
    NumberBox* lower = nullptr;
    NumberBox* upper = nullptr;
    int minimum = 0, maximum = 0; // the allowed range of the chosen type
    // The type index the image had when the dialog opened; applyModelInfo receives it beside the
    // chosen index.
    int openedIndex = 0;
};

ModelInfoDialog::Impl::Impl(ModelInfoDialog& dialog, AppState& appState, Prompter& messages)
    : q(dialog), state(appState), prompter(messages) {
    auto* listLabel = new QLabel(localText(Text::DefaultModel), &q);
    listLabel->setObjectName(QStringLiteral("lblModelType"));
    list = new SettingList(&q);
    list->setObjectName(QStringLiteral("cboModelType"));
    list->setEditable(false);
    // The list follows the order of modelTypes(), so a list index also indexes modelTypes().
    for (const ModelType& type : modelTypes())
        list->addItem(QString::fromUtf8(type.text.data(), qsizetype(type.text.size())));
    listLabel->setBuddy(list);

    auto* frame = new QFrame(&q);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    auto* custom = new QLabel(localText(Text::Custom), frame);
    custom->setObjectName(QStringLiteral("LblModel"));
    QFont bold = custom->font();
    bold.setBold(true);
    custom->setFont(bold);
    lower = new NumberBox(NumberBox::Digits::Decimal, kEdgeDigits, frame);
    lower->setObjectName(QStringLiteral("TxtFreq10"));
    upper = new NumberBox(NumberBox::Digits::Decimal, kEdgeDigits, frame);
    upper->setObjectName(QStringLiteral("TxtFreq11"));
    auto* separator = new QLabel(QStringLiteral("____"), frame);
    separator->setObjectName(QStringLiteral("Label2"));
    for (NumberBox* box : {lower, upper}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        box->installEventFilter(this);
    }
    // Leaving a box that holds fewer than three digits brings it into range. A box with three
    // digits was already handled as they were typed, by eventFilter.
    QObject::connect(lower, &TextBox::left, this, [this] {
        if (lower->text().size() < kEdgeDigits)
            limit(EdgeBox::Lower);
    });
    QObject::connect(upper, &TextBox::left, this, [this] {
        if (upper->text().size() < kEdgeDigits)
            limit(EdgeBox::Upper);
    });
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(custom);
    frameLayout->addStretch(1);
    frameLayout->addWidget(lower);
    frameLayout->addWidget(separator);
    frameLayout->addWidget(upper);
    frameLayout->addWidget(new QLabel(QStringLiteral("MHz"), frame));
    // Hidden, the boxes still hold the edges OK writes.
    frame->setVisible(state.deviationMenuShown);

    auto* ok = new QPushButton(localText(Text::Ok), &q);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so it is what Enter presses in the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(localText(Text::Cancel), &q);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(ok, &QPushButton::clicked, &q, &ModelInfoDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &q, &ModelInfoDialog::reject);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(listLabel);
    listRow->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&q);
    layout->addLayout(listRow);
    layout->addWidget(frame);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(list, lower);
    QWidget::setTabOrder(lower, upper);
    QWidget::setTabOrder(upper, ok);
    QWidget::setTabOrder(ok, cancel);

    // Opening selects the stored type as a choice would, then shows the image's own edges.
    openedIndex = modelTypeIndex(state.image);
    list->setCurrentIndex(openedIndex);
    chooseType(openedIndex);
    // chooseType has just set the range from the type. The boxes are then overwritten, so they
    // show the image's own edges under the type's range.
    const BandLimits shown = shownBandEdges(state.image);
    lower->setText(QString::number(shown.lower));
    upper->setText(QString::number(shown.upper));
    // This is connected only after the opening selection, so that selection does not also reach
    // chooseType through the signal.
    QObject::connect(list, &QComboBox::currentIndexChanged, this,
                     [this](int index) { chooseType(index); });
    list->setFocus(Qt::OtherFocusReason);
}

// An index outside the types, such as -1 from an emptied list, leaves the boxes and the range as
// they were. Otherwise the boxes get the type's default edges, and minimum and maximum get its
// allowed range.
void ModelInfoDialog::Impl::chooseType(int index) {
    if (index < 0 || index >= ident::kBandCount)
        return;
    const ModelType& type = modelTypes()[static_cast<std::size_t>(index)];
    lower->setText(QString::number(type.defaults.lower));
    upper->setText(QString::number(type.defaults.upper));
    minimum = type.minimum;
    maximum = type.maximum;
}

BandLimits ModelInfoDialog::Impl::edges() const {
    return {edgeBoxValue(lower->text().toStdString()), edgeBoxValue(upper->text().toStdString())};
}

// limitBandEdge fits the named edge into minimum..maximum, and that box is rewritten only when its
// text differs. Fitting the lower edge may also move the upper edge, which is then rewritten too.
// Fitting the upper edge never touches the lower box here.
void ModelInfoDialog::Impl::limit(EdgeBox box) {
    const BandLimits typed = edges();
    const BandLimits limited = limitBandEdge(typed, box, minimum, maximum);
    NumberBox* named = box == EdgeBox::Lower ? lower : upper;
    const int value = box == EdgeBox::Lower ? limited.lower : limited.upper;
    if (named->text() != QString::number(value))
        named->setText(QString::number(value));
    if (box == EdgeBox::Lower && limited.upper != typed.upper)
        upper->setText(QString::number(limited.upper));
}

// Ok is the default answer; any other answer counts as no.
bool ModelInfoDialog::Impl::confirm() {
    Prompt prompt;
    prompt.text = localText(Text::DataWillBeChanged);
    prompt.title = localText(Text::WarningLower);
    prompt.buttons = PromptButtons::OkCancel;
    prompt.icon = PromptIcon::Exclamation;
    prompt.defaultAnswer = PromptAnswer::Ok;
    return prompter.ask(prompt) == PromptAnswer::Ok;
}

// Both edges are brought into range before they are read. Lower goes first, since fitting it can
// change the upper edge that the second call then checks. The result then updates the band limits,
// the MaxOffset and the snapshot.
void ModelInfoDialog::Impl::apply() {
    limit(EdgeBox::Lower);
    limit(EdgeBox::Upper);
    const BandLimits chosen = edges();
    const ModelInfoResult result =
        applyModelInfo(state.image, list->currentIndex(), chosen.lower, chosen.upper, openedIndex);
    state.bandLimits = result.bandLimits;
    state.maxOffset = result.maxOffset;
    state.takeSnapshot();
}

bool ModelInfoDialog::Impl::eventFilter(QObject* watched, QEvent* event) {
    // A box that holds three digits after a key is brought into range at once.
    if (event->type() == QEvent::KeyRelease && (watched == lower || watched == upper)) {
        auto* box = static_cast<NumberBox*>(watched);
        // The check runs on key release, after the box's text has changed, and only once the box
        // holds three digits. Returning false lets the key reach the box as usual.
        if (box->text().size() > kEdgeDigits - 1)
            limit(box == lower ? EdgeBox::Lower : EdgeBox::Upper);
    }
    return false;
}

ModelInfoDialog::ModelInfoDialog(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, settingsDialogFlags()) {
    setObjectName(QStringLiteral("frmModelInfo"));
    setWindowTitle(localText(Text::ModelInformation));
    setWindowIcon(QApplication::windowIcon());
    impl_ = std::make_unique<Impl>(*this, state, prompter);
}

ModelInfoDialog::~ModelInfoDialog() = default;

void ModelInfoDialog::accept() {
    // Selecting the stored type while opening counts as a change: the question always comes.
    if (!impl_->confirm()) {
        // Rejected here, exec returns Rejected, and editModelInfo reports no change.
        QDialog::reject();
        return;
    }
    impl_->apply();
    QDialog::accept();
}

bool editModelInfo(QWidget* parent, AppState& state, Prompter& prompter) {
    ModelInfoDialog dialog(state, prompter, parent);
    const bool changed = dialog.exec() == QDialog::Accepted;
    state.fileName = kUntitled;
    return changed;
}

} // namespace orvel
