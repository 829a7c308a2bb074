// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli ports and read: the serial ports, and the radio's memory over one of them, with the
// same dialogue as the window's Read command; and running any exchange with the radio.

#include "backups.h"
#include "cli_support.h"
#include "clone_driver.h"
#include "commands.h"
#include "datafile/container.h"
#include "image/band.h"
#include "radio_session.h"
#include "radiolink/vfo_write_check.h"
#include "serial_system.h"

#include <sstream>

namespace orvel::cli {

namespace {

// Lists the serial ports and reads a radio's memory into a data file. ports prints a tab-separated
// table of availableSerialPorts, adding the manufacturer to a description that lacks it, then
// shows the device comItemDevice gives for each window port item from COM1 to kComItemCount. read
// checks that the output can be written and sets up the link log before the radio is contacted,
// reads the memory with an optional backup, refuses a memory whose band cannot be determined, and
// only then writes the data file. Both commands build their text in a stream and write it in one
// piece.
void runPorts(const Arguments&, std::ostream& out) {
    const QList<SerialPortEntry> ports = availableSerialPorts();
    std::ostringstream text;
    if (ports.isEmpty()) {
        text << "No serial ports found.\n";
    } else {
        text << "Device\tType\tDescription\n";
        for (const SerialPortEntry& port : ports) {
            QString description = port.description;
            // The manufacturer is added only when the description does not already contain it:
            // 'USB Serial' with manufacturer 'X' becomes 'USB Serial (X)', and an empty
            // description becomes just 'X'.
            if (!port.manufacturer.isEmpty() && !description.contains(port.manufacturer))
                description += description.isEmpty()
                                   ? port.manufacturer
                                   : QStringLiteral(" (%1)").arg(port.manufacturer);
            text << utf8ForDisplay(port.device.toStdString()) << '\t'
                 << (port.usb ? "USB" : "other") << '\t'
                 << utf8ForDisplay(description.toStdString()) << '\n';
        }
    }
    // A blank line separates the port table from the COM item list, which is printed even when no
    // ports were found.
    text << '\n';
    for (int item = 1; item <= kComItemCount; ++item) {
        // comItemDevice is given the list just printed; an empty result shows as '(no port)'
        // instead of a blank column.
        const QString device = comItemDevice(item, ports);
        text << "COM" << item << '\t'
             << (device.isEmpty() ? std::string("(no port)") : utf8ForDisplay(device.toStdString()))
             << '\n';
    }
    out << text.str();
}

void runRead(const Arguments& args, std::ostream& out) {
    const QString output = outputPath(args);
    const QString device = portOption(args);
    const int retries = retriesOption(args);
    // The file is written at the end: one that cannot be fails before the radio is kept busy.
    checkOutputCanBeWritten(output);
    const LinkLogOption linkLog(args, {output});

    const MemoryImage image =
        readRadioMemory(device, retries, !args.has(QStringLiteral("no-backup")),
                        QStringLiteral("Reading from"), linkLog.file());
    // A line that only echoes or acknowledges "completes" a read too; such a memory, or one
    // whose band edges make a file nothing opens, is not written.
    if (!radioMemoryBand(image))
        throw notAnOrvelMemory(QStringLiteral("%1 was not written").arg(output));
    // Reached only after a complete read and the band check, so a failed or refused read leaves
    // the output file untouched.
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace

// Takes no options and no positionals; runPorts ignores its arguments.
Command portsCommand() {
    return {.name = QStringLiteral("ports"),
            .synopsis = QString(),
            .summary = QStringLiteral("list the serial ports and what COM1-COM4 stand for"),
            .description = QStringLiteral(
                R"(Lists the serial ports the system reports, USB adapters first, one line each
after a header line: the device, its type (USB or other) and the system's
description, separated by tabs. Then the window's port items COM1-COM4 and
the device each stands for: on Windows COMn is the port COMn; elsewhere it is
the n-th port of the list.
)"),
            .options = {},
            .positionalNames = {},
            .run = &runPorts};
}

// read has no positionals: the device comes only from --port and the destination only from -o.
Command readCommand() {
    return {.name = QStringLiteral("read"),
            .synopsis = QStringLiteral(
                "--port DEVICE -o OUT.dat [--retries N] [--no-backup] [--link-log FILE]"),
            .summary = QStringLiteral("read the radio's memory into a data file"),
            .description = QStringLiteral(
                R"(Reads the whole memory of the radio on the serial port DEVICE and writes it to
OUT.dat, byte for byte as the radio holds it. OUT.dat is written only after
a complete read; when anything fails it is left as it was. Progress goes to
standard error. Every completed read is also saved as a backup in the
backups folder of the user's data folder (on Linux ~/.local/share/Orvel/
backups), which keeps the 50 most recent.

With --link-log FILE the dialogue with the radio goes into FILE as it
happens, a line per message: the time in seconds from the start of the
exchange, then > and the bytes sent or < and the bytes received, in hex;
! for what went wrong, ? for the retry question and its answer, = for how
the exchange ended. Each exchange starts with a header line:

  # orvel link log: read on /dev/ttyUSB0
  +0.001 > 50 52 4F 47 52 41 4D
  +0.012 < 06
  +0.533 ! no reply from the radio
  +0.533 ? Check Connection. Retry or Cancel? → Retry
  +11.204 = completed

FILE is emptied first, and checked before the radio is contacted. It holds
the radio's memory: keep it as you would a data file. 'orvel-radiosim
--replay FILE' answers as the radio in it did.

Options:
  --port DEVICE          the serial port: /dev/ttyUSB0, COM3, ...
  -o, --output OUT.dat   the file to write
  --retries N            how often to start again from the handshake when the
                         radio does not answer or answers wrongly (default 2)
  --no-backup            no backup of this read
  --link-log FILE        write the dialogue with the radio to FILE
)"),
            .options = {kPortOption,
                        kOutputOption,
                        kRetriesOption,
                        {QStringLiteral("no-backup"), QString(), QString()},
                        kLinkLogOption},
            .positionalNames = {},
            .run = &runRead};
}

} // namespace orvel::cli
