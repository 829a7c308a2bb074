// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/message_box_prompter.h"
#include "common/qt_file_dialogs.h"
#include "file_io.h"
#include "first_frame_report.h"
#include "mainwindow/main_window.h"
#include "orvel_version.h"
#include "port_transports.h"
#include "serial_system.h"
#include "settings_store.h"
#include "simulated_radio_transport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace {

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Programming software of the Orvel handheld radio."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A data file (.dat) to open."),
                                 QStringLiteral("[FILE]"));
}

// --help and --version print and exit before any GUI object exists: they need no display, and
// QApplication stops the program where there is none. A command line that only QApplication
// understands (-platform NAME ...) is left to it and read again below.
void answerInformationOptions(int argc, char** argv) {
    QCommandLineParser parser;
    describeOptions(parser);
    const QStringList arguments =
        QStringList{QString::fromLocal8Bit(argv[0])} + orvel::decodeArguments(argc, argv);
    if (parser.parse(arguments) &&
        (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
         parser.isSet(QStringLiteral("version")))) {
        const QCoreApplication core(argc, argv); // the program's name in the help text
        parser.process(arguments);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Orvel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(orvel::kVersion));
    answerInformationOptions(argc, argv);

    QApplication app(argc, argv);
    // The desktop entry's name, so that the desktop shows the window with its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orvel.Orvel"));
    QIcon icon = QIcon::fromTheme(QStringLiteral("io.github.orvel.Orvel"));
    if (icon.isNull())
        for (const int size : {16, 32, 48, 128})
            icon.addFile(QStringLiteral(":/appicon/orvel-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    QCommandLineParser parser;
    describeOptions(parser);
    // A file name keeps its bytes exactly, also those that are not UTF-8 (app.arguments()
    // would replace them).
    parser.process(QStringList{QString::fromLocal8Bit(argv[0])} +
                   orvel::decodeArguments(argc, argv));

    orvel::MessageBoxPrompter prompter;
    orvel::QtFileDialogs fileDialogs(prompter);
    orvel::SettingsStore settings;
    orvel::MainWindowServices services{prompter, fileDialogs, settings};
    services.transports =
        orvel::PortTransports(orvel::systemSerialLinks())
            .add(orvel::kVirtualRadio, orvel::radiosim::virtualRadioForPortChoice);
    orvel::MainWindow window(services);
    prompter.setParent(&window);
    // The start-up benchmark's measure of the program as people run it.
    if (qEnvironmentVariableIsSet("ORVEL_REPORT_FIRST_FRAME"))
        orvel::reportFirstFrameAndQuit(window);
    window.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        window.openFile(files.front());
    return QApplication::exec();
}
