// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_system.h"

#include "serial_transport.h"

#include <QSerialPortInfo>

namespace orvel {

QList<SerialPortEntry> availableSerialPorts() {
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry entry;
#if defined(Q_OS_WIN)
        // On Windows the port name ("COM3") is what opens and shows.
        entry.device = info.portName();
#else
        // Elsewhere the full device path ("/dev/ttyUSB0"), which hasUsbDeviceName and
        // sortSerialPorts expect.
        entry.device = info.systemLocation();
#endif
        entry.description = info.description();
        entry.manufacturer = info.manufacturer();
        // A vendor identifier from the library, or a USB kernel name, marks a USB port.
        entry.usb = info.hasVendorIdentifier() || hasUsbDeviceName(entry.device);
        ports.append(entry);
    }
    // Sorted once the whole list is gathered, so USB ports lead the menu.
    sortSerialPorts(ports);
    return ports;
}

DeviceFacts inspectDevice(const QString& device) {
    DeviceFacts facts = deviceFileFacts(device);
    // The library is asked only when the device's name does not already mark it as USB.
    if (!facts.usb) {
        const QSerialPortInfo info(device);
        // A null info means the library does not know the device; it is then not counted as USB.
        facts.usb = !info.isNull() && info.hasVendorIdentifier();
    }
    return facts;
}

QString openFailureReason(const QString& device, QSerialPort::SerialPortError error,
                          const QString& errorString) {
#if defined(Q_OS_LINUX)
    constexpr bool linuxAdvice = true;
#else
    constexpr bool linuxAdvice = false;
#endif
    return describeOpenFailure(inspectDevice(device), error, errorString, linuxAdvice);
}

SerialLinks systemSerialLinks() {
    // Each call of the factory gives a new SerialTransport for the device, not yet opened.
    return {availableSerialPorts, [](const QString& device) -> std::unique_ptr<RadioTransport> {
                return std::make_unique<SerialTransport>(device);
            }};
}

} // namespace orvel
