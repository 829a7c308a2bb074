// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What asks the serial-port library (Qt Serial Port): the system's ports, what it knows of a
// device, and the links to them.

#include "port_transports.h"
#include "serial_ports.h"

namespace orvel {

// The ports the system reports, in the order of sortSerialPorts.
QList<SerialPortEntry> availableSerialPorts();

// The facts about device on this system: deviceFileFacts, and whether the serial-port library
// knows it as a USB device.
DeviceFacts inspectDevice(const QString& device);

// Why device could not be opened, from QSerialPort's error, for the user. On Linux a
// permission problem names the device's group as the file system shows it, says whether the
// user is in it and how to join it; a busy USB device mentions ModemManager.
QString openFailureReason(const QString& device, QSerialPort::SerialPortError error,
                          const QString& errorString);

// The system's ports and a SerialTransport to each.
SerialLinks systemSerialLinks();

} // namespace orvel
