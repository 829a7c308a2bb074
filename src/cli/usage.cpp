// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage.h"

namespace orvel::cli {

namespace {

// Joins the name and the synopsis with a space and then trims, so a command with an empty synopsis
// gives "Usage: orvel-cli NAME" with no trailing space.
QString usageLine(const Command& command) {
    return QStringLiteral("Usage: %1 %2\n")
        .arg(QString::fromUtf8(kToolName), (command.name + u' ' + command.synopsis).trimmed());
}

} // namespace

// The single arg() fills all three %1 markers of the header with the tool's name.
std::string toolHelp() {
    QString text = QStringLiteral("Usage: %1 COMMAND [ARGUMENTS]\n"
                                  "       %1 COMMAND --help\n"
                                  "       %1 --version\n"
                                  "\n"
                                  "Reads and writes the radio's data files (.dat), and the "
                                  "radio's memory\n"
                                  "over a serial port.\n"
                                  "\n"
                                  "Commands:\n")
                       .arg(QString::fromUtf8(kToolName));
    // A field width of -10 pads the name on the right to ten characters, so the summaries line up
    // in one column; a name of ten characters or more runs straight into its summary.
    for (const Command& command : commands())
        text += QStringLiteral("  %1%2\n").arg(command.name, -10).arg(command.summary);
    text += QStringLiteral("\n"
                           "Exit status: 0 success, 1 wrong usage, 2 the input is not an "
                           "acceptable file,\n"
                           "3 any other failure (a file that cannot be read or written, the "
                           "link to the radio),\n"
                           "4 refused (\"Model type is wrong!\", a VFO setting the radio must "
                           "not receive),\n"
                           "5 write --verify found that the radio does not hold what was "
                           "written.\n"
                           "diff has diff's: 0 the same, 1 different, 2 wrong usage, 3 trouble.\n");
    return text.toStdString();
}

std::string commandHelp(const Command& command) {
    return (usageLine(command) + u'\n' + command.description).toStdString();
}

// A null command means the command itself was not understood, so the hint points to the tool's
// --help; otherwise it gives that command's usage line and its own --help.
std::string usageHint(const Command* command) {
    const QString tool = QString::fromUtf8(kToolName);
    if (!command)
        return QStringLiteral("Usage: %1 COMMAND [ARGUMENTS]\nRun '%1 --help' for the commands.\n")
            .arg(tool)
            .toStdString();
    return (usageLine(*command) +
            QStringLiteral("Run '%1 %2 --help' for more.\n").arg(tool, command->name))
        .toStdString();
}

} // namespace orvel::cli
