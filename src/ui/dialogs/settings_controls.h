#pragma once
// Controls shared by the optional features, broadcast radio and embedded message dialogs:
// lists, check boxes and text boxes on which Enter moves the focus on as Tab does, text boxes
// that select their text when entered, and a character filter for text boxes that holds
// whatever way text arrives (typed, pasted, dropped).

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

class QKeyEvent;

namespace orvel {

// A fixed dialog with a title bar and a close button, without minimise and maximise.
Qt::WindowFlags settingsDialogFlags();

bool isEnterKey(const QKeyEvent* event);

// A drop-down list. With typing ignored, typed characters do not choose an entry (the arrow
// keys and the mouse still do).
class SettingList : public QComboBox {
  public:
    explicit SettingList(QWidget* parent = nullptr) : QComboBox(parent) {}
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

// Keeps in a text box only what a field can hold. Every character passes through map, which
// gives the character to keep (a small letter may become a capital) or nothing. When the text
// would grow beyond limit, the characters just inserted (those before the cursor) are cut, so
// that a key typed into a full box is dropped and a long paste keeps only its beginning.
class CharacterFilter : public QValidator {
  public:
    using Map = std::function<std::optional<QChar>(QChar)>;
    CharacterFilter(Map map, int limit, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    Map map_;
    int limit_;
};

// A single-line text box that selects its whole text when it gets the focus.
class SettingTextBox : public QLineEdit {
  public:
    explicit SettingTextBox(QWidget* parent = nullptr);

    // Installs a CharacterFilter; limit 0 means no limit.
    void setFilter(CharacterFilter::Map map, int limit);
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
    bool enterMovesOn_ = true;
    bool selectOnRelease_ = false;
};

} // namespace orvel
