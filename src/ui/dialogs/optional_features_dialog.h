// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optional features dialog (frmOptFeatures): squelch, time-out timer, power-off, scan mode,
// key lock, VOX, battery save, tones, lamp, channel display, receiver inhibit, the power-on
// display, the radio password and the scrambler group. It reads the settings when it opens
// and writes them back only on OK.

#include "app_state.h"
#include "prompter.h"
#include "settings/optional_features.h"

#include <QDialog>

class QTabWidget;

namespace orvel {

class SettingCheckBox;
class SettingList;
class TextBox;

class OptionalFeaturesDialog : public QDialog {
    Q_OBJECT
  public:
    OptionalFeaturesDialog(MemoryImage& image, Prompter& prompter, QWidget* parent = nullptr);

    // OK: refused while the password lacks a 4-digit PIN. Cancel, Esc and the close button
    // always close the dialog and change nothing.
    void accept() override;

  private:
    void buildFirstTab(QWidget* page);
    void buildSecondTab(QWidget* page);
    void setFocusOrder();
    void showNextTab(int step); // +1 the next tab, -1 the one before, round the end
    void showSettings();
    OptionalFeatures shownSettings() const;

    void messageModeChosen(int index);
    void passwordToggled(bool on);
    void pinLeft(Qt::FocusReason reason);
    bool pinIncomplete() const;
    void reportPinLength();
    void returnToPin(); // the message, then the focus back in the PIN box

    MemoryImage& image_;
    Prompter& prompter_;
    OptionalFeatures stored_; // as read at opening

    QTabWidget* tabs_ = nullptr;
    SettingList* scrambler_ = nullptr;
    SettingList* squelch_ = nullptr;
    SettingList* timeOut_ = nullptr;
    SettingList* powerOff_ = nullptr;
    SettingList* scanMode_ = nullptr;
    SettingList* keyLock_ = nullptr;
    SettingList* voxGain_ = nullptr;
    SettingList* voxDelay_ = nullptr;
    SettingCheckBox* voxInhibit_ = nullptr;
    SettingList* workMode_ = nullptr; // never shown
    SettingList* batterySave_ = nullptr;
    SettingList* beepTone_ = nullptr;
    SettingList* rogerTone_ = nullptr;
    SettingList* lamp_ = nullptr;
    SettingList* channelDisplay_ = nullptr;
    SettingCheckBox* receiverInhibit_ = nullptr;
    SettingList* messageMode_ = nullptr;
    TextBox* message_ = nullptr;
    SettingCheckBox* password_ = nullptr;
    TextBox* pin_ = nullptr;
    QWidget* ok_ = nullptr;
    QWidget* cancel_ = nullptr;
};

// Opens the dialog over parent on the state's image; true when OK stored the settings.
bool editOptionalFeatures(QWidget* parent, AppState& state, Prompter& prompter);

} // namespace orvel
