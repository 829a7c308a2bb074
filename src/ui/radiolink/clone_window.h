// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmClone: the small modal window that shows a whole-memory read or write while it runs. It
// closes itself when the exchange completes, is refused, or is cancelled at the "Check
// Connection. Retry or Cancel?" question. A dialogue that completes no step for 10 seconds
// (a line that carries only noise) comes to that question too.
//
// Its Cancel button (and Esc, and the close box) stops the exchange: a read at once, leaving
// the program's image as it was; a write only after the user confirms that the radio may be
// left with part of the new data (the write is held while the question is open).

#include "radiolink/clone_exchange.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvel {

class Clock;
class CloneDriver;
class Prompter;
class RadioTransport;

class CloneWindow : public QDialog {
    Q_OBJECT
  public:
    CloneWindow(CloneDirection direction, const MemoryImage& image, RadioTransport& transport,
                Clock& clock, Prompter& prompter, QWidget* parent = nullptr);
    ~CloneWindow() override;

    // Opens the link and runs the exchange until it ends. When the link cannot be opened the
    // window is not shown: the result is nothing and openError says why.
    std::optional<CloneOutcome> run(QString* openError);

    // A completed read: the radio's memory.
    const MemoryImage& result() const;
    // Set when the exchange ended because the link could not be reopened for a retry.
    QString linkError() const;

  protected:
    void reject() override; // Esc and the close box: Cancel while the exchange runs

  private:
    void showProgress(int value, int maximum);
    void cancelExchange();

    CloneDirection direction_;
    Prompter& prompter_;
    CloneDriver* driver_;
    QProgressBar* bar_;
    QLabel* label_;
    QPushButton* cancel_;
};

} // namespace orvel
