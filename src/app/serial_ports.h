// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's serial ports as the port menu shows them, its four items COM1-COM4 on systems
// whose ports have other names; and why a port could not be opened, in words a user can act
// on. Asking the system for its ports is in serial_system.h (the serial-port library).

#include <QList>
#include <QSerialPort>
#include <QString>

namespace orvel {

struct SerialPortEntry {
    QString device;      // what to open and to show: "/dev/ttyUSB0", "COM3"
    QString description; // the system's words for it ("CP2102 USB to UART Bridge"); may be empty
    QString manufacturer;
    bool usb = false; // a USB serial adapter or a USB device with a serial interface

    bool operator==(const SerialPortEntry&) const = default;
};

// USB adapters first (a programming cable is nearly always one), then the others; within each
// group by name, numbers compared as numbers (ttyS2 before ttyS10).
void sortSerialPorts(QList<SerialPortEntry>& ports);

inline constexpr int kComItemCount = 4;

// The device behind the port menu's item COMn, n from 1 to 4. On Windows it is COMn itself.
// Elsewhere it is the n-th of ports (in the order above); empty when there are fewer.
QString comItemDevice(int item, const QList<SerialPortEntry>& ports);
// The item's caption: "COM2" on Windows, "COM2 (/dev/ttyS0)" or "COM2 (no port)" elsewhere.
QString comItemCaption(int item, const QList<SerialPortEntry>& ports);

// The device a user names: a name with a slash is a path, relative to the working folder
// ("./ttyV0", "pty/radio"), and becomes absolute; any other name is the system's name of a
// port ("ttyUSB0", "COM3") and is left alone.
QString serialPortFromUser(const QString& name);

// Whether device's name is one the kernels give USB serial devices: Linux ttyUSB (adapters)
// and ttyACM (modems and microcontroller boards); macOS cu./tty.usbserial and usbmodem.
bool hasUsbDeviceName(const QString& device);

// What openFailureReason finds out about a device before it words the reason.
struct DeviceFacts {
    QString path;                   // the device file ("/dev/ttyUSB0" for "ttyUSB0")
    bool exists = false;            // the file system has it
    bool accessible = false;        // this process may read and write it
    QString group;                  // its group by name (the number when the group has none)
    bool groupCanReadWrite = false; // its mode lets the group read and write it
    bool processInGroup = false;    // this process holds the group now
    bool accountInGroup = false;    // the user's account is a member (as the group database says)
    bool usb = false;               // a USB serial device (ttyUSB*, ttyACM*, ...)
};

// The facts the file system gives about device (on systems without device files: only path
// and usb, by its name). inspectDevice (serial_system.h) adds what the serial-port library
// knows.
DeviceFacts deviceFileFacts(const QString& device);

// The reason in words, from the facts. linuxAdvice selects the Linux advice (groups, usermod,
// ModemManager); elsewhere the reason keeps to the facts and the system's error.
QString describeOpenFailure(const DeviceFacts& facts, QSerialPort::SerialPortError error,
                            const QString& errorString, bool linuxAdvice);

} // namespace orvel
