// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program > Write to Several Radios…: the window's data written into radios on several ports at
// once. Each port is a row: ticked to take part, its state (waiting, writing n %, reading back
// n %, done, failed and why), the identity of the radio it wrote last and its counts (written,
// failed, verified). Every port writes with a RadioWriteJob of its own, so one radio's failure
// or slowness never holds up another.
//
// Next writes the radio now on every ticked port that is not busy; a row's own Next writes the
// radio on that port alone. Stop (Esc, the close box) ends the run: while radios are being
// written it asks first, as a single write's Cancel does, then stops them all.
//
// No question stops the other ports: a port whose radio does not answer, answers wrongly or is
// another model ("Model type is wrong!") is reported failed in its row with the reason, and
// its Next tries again.
//
// "Texts for Each Radio…" takes a list (Port,PowerOnMessage,EmbeddedMessage): the radio written
// on a port gets that port's next row, in file order, and is verified against its own image.

#include "csv/radio_texts_list.h"
#include "image/memory_image.h"
#include "radio_write_job.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvel {

class Clock;
class FileDialogs;
class Prompter;
class RadioTransport;

// A port the dialog offers.
struct FleetPort {
    QString name;   // as the user knows it: "/dev/ttyUSB0", "COM3", "Virtual radio"
    QString device; // as AppState::portDevice holds it; a list of texts names ports so too
    RadioWriteJob::TransportSource open;
    bool ticked = false; // taking part when the dialog opens
};

class FleetWriteDialog : public QDialog {
    Q_OBJECT
  public:
    // The clock and everything else passed must outlive the dialog.
    FleetWriteDialog(const MemoryImage& image, std::vector<FleetPort> ports, Clock& clock,
                     Prompter& prompter, FileDialogs& fileDialogs, bool verify,
                     QWidget* parent = nullptr);
    ~FleetWriteDialog() override;

    int written() const { return totals_.written; }
    int failed() const { return totals_.failed; }
    int verified() const { return totals_.verified; }

  protected:
    void reject() override; // Esc and the close box: Stop

  private:
    struct Counts {
        int written = 0, failed = 0, verified = 0;
    };
    struct Row {
        FleetPort port;
        std::unique_ptr<RadioWriteJob> job;
        MemoryImage sent;
        std::vector<const csv::RadioTexts*> texts; // its rows of the list, in file order
        std::size_t nextText = 0;
        const csv::RadioTexts* text = nullptr; // the radio being written took it
        Counts counts;
        QCheckBox* use;
        QLabel* state;
        QLabel* radio;
        QLabel* written;
        QLabel* failed;
        QLabel* verified;
        QPushButton* next;
    };

    void addRow(std::size_t index, FleetPort port, class QGridLayout* grid);
    void writeAllIdle();
    void writeOn(std::size_t index);
    void showProgress(std::size_t index, int value, int maximum);
    void radioDone(std::size_t index);
    void setState(std::size_t index, const QString& state);
    void showCounts(std::size_t index);
    void chooseTexts();
    void stop();
    bool anyRunning() const;

    MemoryImage image_;
    Clock& clock_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    bool verify_;
    std::vector<Row> rows_;
    std::vector<csv::RadioTexts> texts_;
    bool hasTexts_ = false;
    bool stopping_ = false;
    Counts totals_;
    QLabel* writtenLabel_;
    QLabel* failedLabel_;
    QLabel* verifiedLabel_;
    QLabel* textsLabel_;
    QPushButton* textsButton_;
    QPushButton* next_;
};

// Runs the dialog for image on the ports the Communication Port menu offers (the system's
// serial ports and the virtual radio; the port chosen there ticked), each linked by
// transports. A VFO record the radio must not receive is refused before the dialog opens.
void writeToSeveralRadios(QWidget* parent, const MemoryImage& image, std::vector<FleetPort> ports,
                          Clock& clock, Prompter& prompter, FileDialogs& fileDialogs, bool verify);

} // namespace orvel
