// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Virtual radio": a RadioTransport whose far end is a simulated radio in the same process.
// What the program writes goes straight to the radio; the radio's replies become readable a
// moment later, from the event loop (at once, or at the pace of a 9600-baud line), each
// announced by readyRead, just as bytes arrive from a serial port.
//
// The virtual radio of the window keeps its memory in a data file in the user's data folder
// (defaultMemoryPath()), so that what was written to it is there to read back the next time.
// Until that file exists it is a new radio of the program's model and band (virtualRadio()).

#include "app_state.h"
#include "clock.h"
#include "image/band.h"
#include "radio_engine.h"
#include "radio_transport.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <optional>

namespace orvel::radiosim {

class SimulatedRadioTransport : public RadioTransport {
    Q_OBJECT
  public:
    // A radio whose memory lives as long as this transport.
    explicit SimulatedRadioTransport(std::unique_ptr<RadioEngine> engine,
                                     QObject* parent = nullptr);
    // A radio whose memory is kept in the data file at memoryPath. The file is read at the
    // first open (a missing file gives newRadio; an unreadable or invalid one makes open fail
    // and is left alone). The memory is saved to it after every write session that ends with
    // 'E', and at close and destruction when it changed since.
    explicit SimulatedRadioTransport(const QString& memoryPath,
                                     const MemoryImage& newRadio = RadioEngine::defaultMemory(),
                                     QObject* parent = nullptr);
    ~SimulatedRadioTransport() override;

    // The window's "Virtual radio", its memory kept at memoryPath. Without that file it is a
    // radio fresh from the factory: the default image of band, with the model variant and band
    // index of programImage, so that its first read shows what New shows.
    static std::unique_ptr<SimulatedRadioTransport>
    virtualRadio(const QString& memoryPath, const MemoryImage& programImage, BandLimits band);

    // <the application's data folder>/virtual-radio.dat
    static QString defaultMemoryPath();

    bool open(QString* error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void flush() override;
    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return received_.size(); }
    QByteArray read(qint64 maxBytes) override;
    QString description() const override;

    RadioEngine& engine() { return *engine_; }
    const RadioEngine& engine() const { return *engine_; }
    // Replies at the pace of a 9600-baud line instead of at once.
    void setPaced(bool paced) { engine_->setPacing(paced); }
    // Replies come when the timers of clock say so (real timers unless set).
    void setClock(Clock& clock);

  signals:
    // Saving the memory file failed; the memory stays in the radio and the next save tries again.
    void memorySaveFailed(const QString& reason);

  private:
    struct Pending {
        QByteArray bytes;
        int delayMs = 0;
        bool hangUp = false; // close the link instead of delivering bytes
    };

    void scheduleNext();
    void deliver();
    void saveIfChanged();

    std::unique_ptr<RadioEngine> engine_;
    QString memoryPath_; // empty: the memory is not kept in a file
    bool loaded_ = false;
    std::optional<MemoryImage> savedMemory_; // what the file holds, as far as we know
    bool open_ = false;
    QByteArray received_;
    std::deque<Pending> pending_;
    std::unique_ptr<ClockTimer> deliverTimer_;
};

// The link for the "Virtual radio" port choice (kVirtualRadio): the virtual radio kept at
// SimulatedRadioTransport::defaultMemoryPath(), new of the band and model of state's image.
std::unique_ptr<RadioTransport> virtualRadioForPortChoice(const AppState& state);

} // namespace orvel::radiosim
