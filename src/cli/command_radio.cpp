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

#include <QDir>
#include <sstream>
#include <sys/stat.h>

namespace orvel::cli {

namespace {

// The output file is written at the end; a folder that is not there fails before the radio is
// kept busy for half a minute.
void checkOutputFolder(const QString& output) {
    if (isStandardOutput(output))
        return;
    const qsizetype slash = output.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : output.left(slash + 1);
    struct stat info {};
    if (::stat(encodeFileName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write %1: the folder %2 does not exist")
                                 .arg(output, QDir::toNativeSeparators(folder)));
}

} // namespace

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
    checkOutputFolder(output);

    const MemoryImage image =
        readRadioMemory(device, retries, !args.has(QStringLiteral("no-backup")));
    // A line that only echoes or acknowledges "completes" a read too; such a memory, or one
    // whose band edges make a file nothing opens, is not written.
    if (!radioMemoryBand(image))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("the radio's memory does not look like an Orvel's "
                                            "(model name, variant or band edges at "
                                            "0xD00-0xD0B); %1 was not written")
                                 .arg(output));
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace orvel::cli
