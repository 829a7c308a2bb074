// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls shared by the optional features, broadcast radio and embedded message dialogs:
// lists and check boxes on which Enter moves the focus on as Tab does (their text boxes are the
// kit's, common/text_box.h).

#include "common/spoken_list.h"

#include <QCheckBox>
#include <optional>
#include <string>

class QKeyEvent;

namespace orvel {

// A fixed dialog with a title bar and a close button, without minimise and maximise.
Qt::WindowFlags settingsDialogFlags();

bool isEnterKey(const QKeyEvent* event);

// A stored text (UTF-8, one character per byte) as a text box shows it: a control character,
// which a box cannot show, as its visible picture (0x00 as U+2400 "␀", 0x7F as U+2421 "␡").
QString shownStoredText(const std::string& stored);
// The stored text of what a box shows: the pictures back to their control characters.
std::string storedTextOfShown(const QString& shown);

// A drop-down list. With typing ignored, typed characters do not choose an entry (the arrow
// keys and the mouse still do).
class SettingList : public SpokenList {
  public:
    // Turned by the wheel only while it has the focus.
    explicit SettingList(QWidget* parent = nullptr);
    void setTypingIgnored(bool ignored) { typingIgnored_ = ignored; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool typingIgnored_ = false;
};

class SettingCheckBox : public QCheckBox {
  public:
    explicit SettingCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvel
