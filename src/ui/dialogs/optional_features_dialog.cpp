// SPDX-License-Identifier: GPL-3.0-or-later
#include "optional_features_dialog.h"

#include "common/dialog_buttons.h"
#include "common/finish_click.h"
#include "common/text_box.h"
#include "settings/optional_feature_texts.h"
#include "settings_controls.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <initializer_list>

namespace orvel {

namespace {

// This is compared both with the stored powerOnDisplay and with the list's current index, so the
// list's order must match the stored values.
constexpr int kMessagePosition = 2; // "MSG" in the message-mode list

// Setting the buddy lets the label's mnemonic move the focus to the field it names.
QLabel* label(const char* name, Text textId, QWidget* buddy) {
    auto* l = new QLabel(localText(textId));
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

// A field of a form with its label (name, text) to the left.
struct FormRow {
    const char* labelName;
    Text textId;
    QWidget* field;
};

// Rows are added in the order given, so the initializer list sets the order on the page.
void addRows(QFormLayout* form, std::initializer_list<FormRow> rows) {
    for (const FormRow& row : rows)
        form->addRow(label(row.labelName, row.textId, row.field), row.field);
}

// A titled frame (name, text) holding rows, as the last row of form.
void addFrame(QFormLayout* form, const char* name, Text textId,
              std::initializer_list<FormRow> rows) {
    // The inner form is owned by the frame; the frame then fills one whole row of the outer form.
    auto* frame = new QGroupBox(localText(textId));
    frame->setObjectName(QLatin1String(name));
    addRows(new QFormLayout(frame), rows);
    form->addRow(frame);
}

// Each item's position is the value stored for it, since showSettings and shownSettings use
// current indexes directly.
SettingList* list(const char* name, const QStringList& items) {
    auto* l = new SettingList;
    l->setObjectName(QLatin1String(name));
    l->addItems(items);
    return l;
}

// One of the lists the printed channel list shares.
SettingList* list(const char* name, FeatureList items) {
    // The feature texts come as std::string in the order featureListItems gives them, and that
    // order fixes the index of each choice.
    QStringList texts;
    for (const std::string& item : featureListItems(items))
        texts << QString::fromStdString(item);
    return list(name, texts);
}

SettingCheckBox* checkBox(const char* name) {
    auto* box = new SettingCheckBox;
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// stored_ is read from the image once, here. The tabs must be built before setFocusOrder and
// showSettings use the member pointers.
OptionalFeaturesDialog::OptionalFeaturesDialog(MemoryImage& image, Prompter& prompter,
                                               QWidget* parent)
    : QDialog(parent, settingsDialogFlags()), image_(image), prompter_(prompter),
      stored_(loadOptionalFeatures(image)) {
    setObjectName(QStringLiteral("frmOptFeatures"));
    setWindowTitle(localText(Text::OptionalFeatures));
    setWindowIcon(QApplication::windowIcon());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabFeatures"));
    // The tabs are switched with the mouse or the keys below; the tab bar takes no focus.
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* first = new QWidget;
    auto* second = new QWidget;
    buildFirstTab(first);
    buildSecondTab(second);
    // Both tabs share the dialog's title, told apart only by a trailing "1" or "2".
    tabs_->addTab(first, localText(Text::OptionalFeatures) + QStringLiteral("1"));
    tabs_->addTab(second, localText(Text::OptionalFeatures) + QStringLiteral("2"));
    // A switch of tabs moves the focus onto the new page, so a screen reader says the page's
    // name with the control: the tab's title.
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->widget(i)->setAccessibleName(tabs_->tabText(i));
    tabs_->setAccessibleName(windowTitle());

    auto* ok = new QPushButton(localText(Text::Ok), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(localText(Text::Cancel), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    ok_ = ok;
    cancel_ = cancel;
    connect(ok, &QPushButton::clicked, this, &OptionalFeaturesDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &OptionalFeaturesDialog::reject);

    layOutWithButtons(this, tabs_, ok, cancel);

    setFocusOrder();
    showSettings();

    // These handlers are connected only after showSettings, so filling the controls does not run
    // them; messageModeChosen would otherwise reload the message text.
    connect(messageMode_, &QComboBox::currentIndexChanged, this,
            &OptionalFeaturesDialog::messageModeChosen);
    connect(password_, &QCheckBox::toggled, this, &OptionalFeaturesDialog::passwordToggled);
    connect(pin_, &TextBox::left, this, &OptionalFeaturesDialog::pinLeft);
    // With two tabs, index 0 focuses squelch and any other index focuses battery save, the first
    // control of each page.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        (index == 0 ? static_cast<QWidget*>(squelch_) : batterySave_)->setFocus(Qt::TabFocusReason);
    });
    // Ctrl+Tab and Ctrl+PgDn show the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the one before,
    // wherever the focus is (a list would otherwise take the key for itself).
    auto* next = new QShortcut(this);
    next->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(next, &QShortcut::activated, this, [this] { showNextTab(1); });
    auto* previous = new QShortcut(this);
    // Ctrl+Shift+Tab can arrive as Backtab rather than Tab with Shift, so both forms are bound.
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previous, &QShortcut::activated, this, [this] { showNextTab(-1); });
    // The dialog always opens on the first tab with squelch focused, whatever tab was shown while
    // the pages were built.
    tabs_->setCurrentIndex(0);
    squelch_->setFocus(Qt::OtherFocusReason);
}

// Adding count before the modulo keeps the index non-negative: with two tabs, -1 from tab 0 gives
// (0 - 1 + 2) % 2 = 1, and +1 from tab 1 gives (1 + 1 + 2) % 2 = 0.
void OptionalFeaturesDialog::showNextTab(int step) {
    const int count = tabs_->count();
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
}

void OptionalFeaturesDialog::buildFirstTab(QWidget* page) {
    scrambler_ = list("CboScramblerG", FeatureList::ScramblerGroup);
    squelch_ = list("cboSqLevel", FeatureList::SquelchLevel);
    timeOut_ = list("cboTot", FeatureList::TimeOutTimer);
    powerOff_ = list("cboAPO", FeatureList::AutoPowerOff);
    scanMode_ = list("cboScanModes", FeatureList::ScanMode);
    keyLock_ = list("cboKeyLock", FeatureList::KeyLockMode);
    voxGain_ = list("cboVoxLevel", FeatureList::VoxGain);
    voxDelay_ = list("cboVoxDelay", FeatureList::VoxDelay);
    voxInhibit_ = checkBox("chkVoxInt");

    auto* form = new QFormLayout(page);
    addRows(form, {{"Label10", Text::SquelchLevel, squelch_},
                   {"Label11", Text::TimeOutTimer, timeOut_},
                   {"APO2", Text::Apo, powerOff_},
                   {"Label21", Text::ScanModes, scanMode_},
                   {"Label25", Text::KeyLockMode, keyLock_},
                   {"LblScramblerG", Text::ScramblerNo, scrambler_}});
    addFrame(form, "Frame1", Text::Vox,
             {{"Label22", Text::VoxGainLever, voxGain_},
              {"Label23", Text::VoxDelayTime, voxDelay_},
              {"Label24", Text::VoxInhibitOnReceive, voxInhibit_}});

    // The work mode is kept as the image holds it but never shown.
    workMode_ = list("cboModes", {localText(Text::Vfo) + localText(Text::ModeSuffix),
                                  QStringLiteral("Memory Mode"), QStringLiteral("Ch Mode")});
    // The work-mode list is in no layout, so it is parented to the page to be owned and destroyed
    // with it. It stays hidden but still carries the stored value from showSettings to
    // shownSettings.
    workMode_->setParent(page);
    workMode_->hide();
    auto* workModeLabel = new QLabel(page);
    workModeLabel->setObjectName(QStringLiteral("Label20"));
    workModeLabel->hide();
}

void OptionalFeaturesDialog::buildSecondTab(QWidget* page) {
    batterySave_ = list("cboBattSave", FeatureList::OffOn);
    beepTone_ = list("cboBeepTone", FeatureList::OffOn);
    rogerTone_ = list("cboRogerTone", FeatureList::OffOn);
    lamp_ = list("cboLamp", FeatureList::Lamp);
    channelDisplay_ = list("cboChDis", FeatureList::ChannelDisplay);
    receiverInhibit_ = checkBox("chkRecStop");
    messageMode_ = list("cboMsgMode", FeatureList::PowerOnDisplay);
    messageMode_->setTypingIgnored(true);

    message_ = new TextBox;
    message_->setObjectName(QStringLiteral("txtPoweronmsg"));
    // Each typed or pasted character is replaced by the character powerOnMessageCharacter holds
    // for it, or dropped when there is none. Input is cut at kPowerOnMessageLength, keeping what
    // fits.
    message_->setFilter(
        [](QChar c) -> std::optional<QChar> {
            if (const auto held = powerOnMessageCharacter(c.unicode()))
                return QChar(QLatin1Char(*held));
            return std::nullopt;
        },
        kPowerOnMessageLength, InsertionFilter::Misfit::KeepWhatFits);
    password_ = checkBox("chkPassword");
    pin_ = new TextBox;
    pin_->setObjectName(QStringLiteral("txtPasswordpin"));
    // Only PIN digits get in, at most kPinLength of them, and the rest of a longer paste is
    // dropped.
    pin_->setFilter(
        [](QChar c) -> std::optional<QChar> {
            if (isPinDigit(c.unicode()))
                return c;
            return std::nullopt;
        },
        kPinLength, InsertionFilter::Misfit::KeepWhatFits);
    // Both boxes share one maximum width: six 'W' widths plus the left and right text margins plus
    // 12 pixels.
    const int boxWidth = message_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) +
                         message_->textMargins().left() + message_->textMargins().right() + 12;
    message_->setMaximumWidth(boxWidth);
    pin_->setMaximumWidth(boxWidth);

    auto* form = new QFormLayout(page);
    addRows(form, {{"Label30", Text::BatterySave, batterySave_},
                   {"Label31", Text::BeepTone, beepTone_},
                   {"Label32", Text::RogerTime, rogerTone_},
                   {"Label33", Text::Lamp, lamp_},
                   {"Label39", Text::ChannelDisplay, channelDisplay_},
                   {"Label35", Text::ReceiverInhibit, receiverInhibit_}});
    addFrame(form, "Frame2", Text::PowerOn,
             {{"Label34", Text::MessageMode, messageMode_},
              {"Label38", Text::PowerOnMessage, message_},
              {"Label36", Text::RadioPassword, password_},
              {"Label37", Text::PasswordPin, pin_}});
}

// One chain serves both tabs: the controls of the tab not shown are hidden and skipped, so on
// the first tab the focus goes squelch ... VOX delay, OK, Cancel, VOX inhibit, scrambler, and
// on the second battery save, OK, Cancel, beep ... receiver inhibit.
void OptionalFeaturesDialog::setFocusOrder() {
    // Each widget is chained to the one after it, so the order of this list is the focus order; 21
    // widgets make 20 links.
    const QList<QWidget*> chain{squelch_,        timeOut_,     powerOff_,    scanMode_,  keyLock_,
                                voxGain_,        voxDelay_,    batterySave_, ok_,        cancel_,
                                voxInhibit_,     scrambler_,   beepTone_,    rogerTone_, lamp_,
                                channelDisplay_, messageMode_, message_,     pin_,       password_,
                                receiverInhibit_};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Lists take the stored values as indexes. Flags become index 1 for on and 0 for off. The PIN is
// shown only when the password is on, and the message box is enabled only in the message mode.
void OptionalFeaturesDialog::showSettings() {
    const OptionalFeatures& f = stored_;
    squelch_->setCurrentIndex(f.squelchLevel);
    timeOut_->setCurrentIndex(f.timeOutTimer);
    powerOff_->setCurrentIndex(f.autoPowerOff);
    scanMode_->setCurrentIndex(static_cast<int>(f.scanMode));
    keyLock_->setCurrentIndex(f.keyLockMode);
    voxGain_->setCurrentIndex(f.voxGain);
    voxDelay_->setCurrentIndex(f.voxDelay);
    voxInhibit_->setChecked(f.voxInhibitOnReceive);
    workMode_->setCurrentIndex(f.workMode);
    scrambler_->setCurrentIndex(f.scramblerGroup);
    batterySave_->setCurrentIndex(f.batterySave ? 1 : 0);
    beepTone_->setCurrentIndex(f.beepTone ? 1 : 0);
    rogerTone_->setCurrentIndex(f.rogerTone ? 1 : 0);
    lamp_->setCurrentIndex(f.lamp);
    channelDisplay_->setCurrentIndex(f.channelDisplay);
    receiverInhibit_->setChecked(f.receiverInhibit);
    messageMode_->setCurrentIndex(f.powerOnDisplay);
    message_->showText(shownStoredText(f.powerOnMessage));
    message_->setEnabled(f.powerOnDisplay == kMessagePosition);
    password_->setChecked(f.passwordEnabled);
    pin_->showText(f.passwordEnabled ? shownStoredText(f.pin) : QString());
    pin_->setEnabled(f.passwordEnabled);
}

// A fresh settings record is built from the controls, including the hidden work mode, so every
// field is written back on OK.
OptionalFeatures OptionalFeaturesDialog::shownSettings() const {
    OptionalFeatures f;
    f.squelchLevel = squelch_->currentIndex();
    f.timeOutTimer = timeOut_->currentIndex();
    f.autoPowerOff = powerOff_->currentIndex();
    f.workMode = workMode_->currentIndex();
    f.scanMode = static_cast<ScanMode>(scanMode_->currentIndex());
    f.scramblerGroup = scrambler_->currentIndex();
    f.keyLockMode = keyLock_->currentIndex();
    f.voxGain = voxGain_->currentIndex();
    f.voxDelay = voxDelay_->currentIndex();
    f.voxInhibitOnReceive = voxInhibit_->isChecked();
    // The Off/On lists map back to flags: index 1 means on, and anything else means off.
    f.batterySave = batterySave_->currentIndex() == 1;
    f.beepTone = beepTone_->currentIndex() == 1;
    f.rogerTone = rogerTone_->currentIndex() == 1;
    f.channelDisplay = channelDisplay_->currentIndex();
    f.lamp = lamp_->currentIndex();
    f.powerOnDisplay = messageMode_->currentIndex();
    f.receiverInhibit = receiverInhibit_->isChecked();
    f.powerOnMessage = storedTextOfShown(message_->text()); // whatever the mode
    f.passwordEnabled = password_->isChecked();
    // With the password off, the PIN read at opening is passed on rather than the empty box.
    f.pin = f.passwordEnabled ? storedTextOfShown(pin_->text()) : stored_.pin;
    return f;
}

// Runs on every change of the message mode, which is why it is connected only after the initial
// fill.
void OptionalFeaturesDialog::messageModeChosen(int index) {
    const bool message = index == kMessagePosition;
    message_->setEnabled(message);
    // Choosing "MSG" starts again from the stored message; other modes keep the text, greyed.
    if (message)
        message_->showText(shownStoredText(stored_.powerOnMessage));
}

void OptionalFeaturesDialog::passwordToggled(bool on) {
    // Ticking offers the stored PIN; clearing empties the box, and the stored PIN is erased
    // only when OK is pressed.
    pin_->showText(on ? shownStoredText(stored_.pin) : QString());
    pin_->setEnabled(on);
}

// The PIN is incomplete when the password is ticked and the box does not hold exactly kPinLength
// characters; for example three digits or an empty box both count.
bool OptionalFeaturesDialog::pinIncomplete() const {
    return password_->isChecked() && pin_->text().size() != kPinLength;
}

void OptionalFeaturesDialog::reportPinLength() {
    Prompt prompt;
    prompt.text = localText(Text::PasswordMustBe4Digits);
    prompter_.ask(prompt);
}

// Runs when focus leaves the PIN box. A mouse click on the password box, or the focus moving to
// Cancel, is let through silently, and so is a full-length PIN.
void OptionalFeaturesDialog::pinLeft(Qt::FocusReason reason) {
    // A click on the password box itself decides by the click: clearing it empties the PIN.
    if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == password_)
        return;
    // Cancel closes the dialog without a word, whatever the PIN box holds.
    if (QApplication::focusWidget() == cancel_)
        return;
    if (pin_->text().size() == kPinLength)
        return;
    reportPinLength();
    // A short PIN is thrown away with the password itself. Unticking the box also fires
    // passwordToggled(false), which empties and disables the box as well.
    pin_->clear();
    pin_->setEnabled(false);
    password_->setChecked(false);
    finishClickAfterMessage(); // the click on OK or Cancel that left the box takes effect
}

// The second tab is made current before the focus moves, since a control on a page that is not
// shown cannot take the focus.
void OptionalFeaturesDialog::returnToPin() {
    reportPinLength();
    tabs_->setCurrentIndex(1); // the PIN box is on the second tab
    pin_->setFocus(Qt::OtherFocusReason);
}

// Nothing reaches the image until the PIN check passes; a refused OK leaves the dialog open on the
// PIN box.
void OptionalFeaturesDialog::accept() {
    if (pinIncomplete()) {
        returnToPin();
        return;
    }
    storeOptionalFeatures(image_, shownSettings());
    QDialog::accept();
}

// The image is changed only through accept, so a false result means it is untouched.
bool editOptionalFeatures(QWidget* parent, AppState& state, Prompter& prompter) {
    OptionalFeaturesDialog dialog(state.image, prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
