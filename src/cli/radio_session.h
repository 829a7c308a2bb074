#pragma once
// What the commands that talk to the radio share: the --port and --retries options, the
// event loop the port and timers need, and running an exchange to its end.

#include "arguments.h"
#include "clone_driver.h"

#include <QCoreApplication>
#include <QString>

namespace orvel::cli {

QString portOption(const Arguments& args);
int retriesOption(const Arguments& args);

// The text of the string table entry id.
QString stringTableText(int id);

// Runs the exchange on the port and returns when it has completed. Every other ending throws:
// the link (3), or the radio refusing the image (4). verb names the direction in the progress
// line: "Reading from".
void runExchange(CloneDriver& driver, const QString& device, int retries, const QString& verb);

// Reads the whole memory of the radio on the port, as runExchange does, and keeps a backup of
// it unless told not to (saying on stderr where it went).
MemoryImage readRadioMemory(const QString& device, int retries, bool keepBackup);

// QSerialPort and the timers need an application object and its event loop.
struct EventLoopApplication {
    int argc = 1;
    char name[10] = "orvel-cli";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

} // namespace orvel::cli
