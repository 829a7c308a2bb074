// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wire to a radio: a serial port, or a simulated radio in the same process. The exchanges
// talk to the radio only through this, so the same dialogue runs on a real port, a
// pseudo-terminal and the built-in virtual radio.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace orvel {

class LinkLogFile;

class RadioTransport : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~RadioTransport() override = default;

    // Opens the link at 9600 baud, no parity, 8 data bits, 1 stop bit. On failure returns
    // false and sets error to the system's reason, worded for the user (for a serial device:
    // what to do about missing permission, a busy port...).
    virtual bool open(QString* error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void flush() = 0; // discards what waits to be read and what waits to be sent
    virtual void write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0; // at most maxBytes; the rest stays
    // Takes in what the device has received but not yet announced with readyRead (emitting
    // readyRead for it now), without waiting. For a caller whose own timer went off first
    // after the process was held up; a link that announces everything at once has nothing to do.
    virtual void pollIncoming() {}
    // A human-readable name of the far end ("/dev/ttyUSB0", "Virtual radio").
    virtual QString description() const = 0;

    // Where the exchanges on this link log their dialogue (none: nowhere).
    void recordTo(std::shared_ptr<LinkLogFile> log) { linkLog_ = std::move(log); }
    const std::shared_ptr<LinkLogFile>& linkLog() const { return linkLog_; }

  signals:
    void readyRead();
    // The link broke while open (cable pulled, device gone); the transport has closed itself.
    void linkLost(const QString& reason);

  private:
    std::shared_ptr<LinkLogFile> linkLog_;
};

} // namespace orvel
