// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_transport.h"

#include "serial_low_latency.h"
#include "serial_system.h"

namespace orvel {

SerialTransport::SerialTransport(const QString& device, QObject* parent)
    : RadioTransport(parent), device_(device) {
    connect(&port_, &QSerialPort::readyRead, this, &RadioTransport::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
}

SerialTransport::~SerialTransport() {
    // No linkLost from a port that closes because its owner goes away.
    disconnect(&port_, nullptr, this, nullptr);
    if (port_.isOpen())
        port_.close();
}

bool SerialTransport::open(QString* error) {
    if (port_.isOpen())
        return true;
    port_.setPortName(device_);
    port_.setBaudRate(kBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(kReadBufferSize);
    if (!port_.open(QIODevice::ReadWrite)) {
        if (error)
            *error = openFailureReason(device_, port_.error(), port_.errorString());
        port_.clearError();
        return false;
    }
    // Programming cables that take their power from DTR and RTS need them raised; a port that
    // has no such lines (a pseudo-terminal, some adapters) refuses, and that is no failure.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
    // Received bytes handed on at once rather than after the adapter's latency timer; a port
    // whose driver refuses keeps its pace.
#ifdef Q_OS_UNIX
    requestLowLatency(port_.handle());
#endif
    return true;
}

void SerialTransport::close() {
    if (!port_.isOpen())
        return;
    // Hand what is still queued (the End of an exchange) to the system before closing, which
    // would otherwise discard it. A port that fails doing so is closed all the same.
    closing_ = true;
    port_.flush();
    closing_ = false;
    if (port_.isOpen())
        port_.close();
    port_.clearError();
}

bool SerialTransport::isOpen() const {
    return port_.isOpen();
}

void SerialTransport::flush() {
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

void SerialTransport::write(const QByteArray& bytes) {
    if (!port_.isOpen())
        return;
    port_.write(bytes);
    // Straight to the system rather than at the next turn of the event loop: the radio's
    // reply comes that much sooner. Never blocks; what the system cannot take yet follows.
    port_.flush();
}

qint64 SerialTransport::bytesAvailable() const {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

QByteArray SerialTransport::read(qint64 maxBytes) {
    return port_.isOpen() ? port_.read(maxBytes) : QByteArray();
}

void SerialTransport::pollIncoming() {
    // A zero wait only looks: it reads what the system holds and announces it with readyRead.
    // Finding nothing counts as a timeout error, which onError passes over.
    if (port_.isOpen())
        port_.waitForReadyRead(0);
}

void SerialTransport::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        break;
    default:
        // Refused modem-control lines and the like: nothing an exchange depends on.
        return;
    }
    if (closing_ || !port_.isOpen())
        return;
    // QSerialPort's own text for these can be a stale system error ("Inappropriate ioctl for
    // device" when a pseudo-terminal's far end closes), so the reason says only what happened.
    const QString reason = error == QSerialPort::ResourceError
                               ? QStringLiteral("%1 is no longer available").arg(device_)
                           : error == QSerialPort::ReadError
                               ? QStringLiteral("reading from %1 failed").arg(device_)
                               : QStringLiteral("writing to %1 failed").arg(device_);
    port_.clearError();
    port_.close();
    emit linkLost(reason);
}

} // namespace orvel
