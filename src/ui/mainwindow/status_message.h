// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar's message: what a command confirms without a message box ("Saved radio.dat",
// "Undone: Edit Channel 3"). It is there to be heard as much as seen: to assistive technology
// the message is a notification holding the text as a label, and every new text is announced
// as the notification showing anew, which is what screen readers read aloud from a window
// that does not have their attention (Orca speaks a notification when it shows).

#include <QWidget>

class QLabel;

namespace orvel {

class StatusMessage : public QWidget {
    Q_OBJECT
  public:
    explicit StatusMessage(QWidget* parent = nullptr);

    // Shows text and announces it.
    void say(const QString& text);
    // Takes the message away: what it confirmed is no longer the last thing that happened.
    void clear();
    QString text() const;

  private:
    QLabel* label_;
};

} // namespace orvel
