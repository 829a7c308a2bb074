// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program > Write to Several Radios…: the window's data written into one radio after another on
// the same port. The dialog counts the radios written, failed and (with Verify After Writing)
// verified; Next writes the radio now on the port, Stop (Esc, the close box) ends the run.
// A radio of another model is refused ("Model type is wrong!") and counted as failed, and the
// run goes on with the next.

#include "image/memory_image.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace orvel {

class Clock;
class Prompter;
class RadioTransport;

class FleetWriteDialog : public QDialog {
    Q_OBJECT
  public:
    enum class RadioResult { Failed, Written, Verified };
    // writeOne writes the radio on the port and says how it went.
    FleetWriteDialog(std::function<RadioResult()> writeOne, bool verify, QWidget* parent = nullptr);

    int written() const { return written_; }
    int failed() const { return failed_; }
    int verified() const { return verified_; }

  private:
    void writeNext();
    void showCounts();

    std::function<RadioResult()> writeOne_;
    bool verify_;
    int written_ = 0, failed_ = 0, verified_ = 0;
    QLabel* writtenLabel_;
    QLabel* failedLabel_;
    QLabel* verifiedLabel_;
    QPushButton* next_;
};

// Runs the dialog for image: each radio through a new link from openRadio, written as Write to
// Radio writes (with its progress window, questions and backup), then read back when verify.
// A VFO record the radio must not receive is refused before the dialog opens.
void writeToSeveralRadios(QWidget* parent, const MemoryImage& image,
                          const std::function<std::unique_ptr<RadioTransport>()>& openRadio,
                          Clock& clock, Prompter& prompter, bool verify);

} // namespace orvel
