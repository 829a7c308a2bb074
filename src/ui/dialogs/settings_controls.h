#pragma once
// Controls shared by the optional features, broadcast radio and embedded message dialogs:
// lists, check boxes and text boxes on which Enter moves the focus on as Tab does, text boxes
// that select their text when entered and filter what is inserted, whatever way it arrives.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

#include "common/insertion_filter.h"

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
class SettingList : public QComboBox {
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

// A single-line text box that selects its whole text when it gets the focus.
class SettingTextBox : public QLineEdit {
  public:
    explicit SettingTextBox(QWidget* parent = nullptr);

    // Lets in only the characters map keeps (as it makes them), at most limit in all (0: no
    // limit): a key typed into a full box is dropped; misfit tells what becomes of a paste
    // holding other characters or running past the limit.
    void setFilter(InsertionFilter::Map map, int limit, InsertionFilter::Misfit misfit);
    // Shows text as it is, without the filter (for values read from the image).
    void showText(const QString& text);
    // On by default; off, Enter goes to the dialog's default button.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }

    // Runs when the focus moves from the box to another control of its window (not when another
    // window or a popup takes it, nor when the window closes).
    std::function<void(Qt::FocusReason)> onLeft;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    InsertionFilter* filter_ = nullptr;
    bool enterMovesOn_ = true;
    bool selectOnRelease_ = false;
};

} // namespace orvel
