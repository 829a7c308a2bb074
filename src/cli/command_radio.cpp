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

void runPorts(const Arguments&, std::ostream& out) {
    const QList<SerialPortEntry> ports = availableSerialPorts();
    std::ostringstream text;
    if (ports.isEmpty()) {
        text << "No serial ports found.\n";
    } else {
        text << "Device\tType\tDescription\n";
        for (const SerialPortEntry& port : ports) {
            QString description = port.description;
            if (!port.manufacturer.isEmpty() && !description.contains(port.manufacturer))
                description += description.isEmpty()
                                   ? port.manufacturer
                                   : QStringLiteral(" (%1)").arg(port.manufacturer);
            text << utf8ForDisplay(port.device.toStdString()) << '\t'
                 << (port.usb ? "USB" : "other") << '\t'
                 << utf8ForDisplay(description.toStdString()) << '\n';
        }
    }
    text << '\n';
    for (int item = 1; item <= kComItemCount; ++item) {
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

    const MemoryImage image =
        readRadioMemory(device, retries, !args.has(QStringLiteral("no-backup")));
    // A line that only echoes or acknowledges "completes" a read too; such a memory, or one
    // whose band edges make a file nothing opens, is not written.
    if (!radioMemoryBand(image))
        throw notAnOrvelMemory(QStringLiteral("%1 was not written").arg(output));
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace orvel::cli
