// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link to a radio on a serial port: 9600 baud, no parity, 8 data bits, 1 stop bit, no
// flow control.
//
// Two habits of QSerialPort are kept away from the exchanges:
// - On a pseudo-terminal (and some USB adapters) it refuses the modem-control lines (DTR, RTS)
//   and pin-out queries. Those lines are raised as a courtesy to cables that draw power from
//   them; a refusal fails nothing. The same goes for low-latency mode (serial_low_latency.h),
//   asked for on every open.
// - When the far end goes away it can report read errors thousands of times a second while
//   staying open. The first read or resource error closes the port and emits linkLost once.

#include "radio_transport.h"

#include <QSerialPort>

namespace orvel {

class SerialTransport : public RadioTransport {
    Q_OBJECT
  public:
    static constexpr qint32 kBaudRate = 9600;
    static constexpr qint64 kReadBufferSize = 1024;

    // device: a system location ("/dev/ttyUSB0") or a port name ("COM3", "ttyUSB0").
    explicit SerialTransport(const QString& device = {}, QObject* parent = nullptr);
    ~SerialTransport() override;

    // Takes effect at the next open.
    void setDevice(const QString& device) { device_ = device; }
    QString device() const { return device_; }

    bool open(QString* error) override;
    void close() override;
    bool isOpen() const override;
    void flush() override;
    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void pollIncoming() override;
    QString description() const override { return device_; }

  private:
    void onError(QSerialPort::SerialPortError error);

    QString device_;
    QSerialPort port_;
    bool closing_ = false;
};

} // namespace orvel
