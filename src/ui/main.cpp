/*
 * Starts the Qt application, builds the prompter, file dialogs and settings store, and hands them
 * to the main window. Because they are declared before the window, they are destroyed after it.
 */
#include <QApplication>
#include <QIcon>

#include "common/message_box_prompter.h"
#include "common/qt_file_dialogs.h"
#include "mainwindow/main_window.h"
#include "settings_store.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("network-wireless")));

    orvel::MessageBoxPrompter prompter;
    orvel::QtFileDialogs fileDialogs;
    orvel::SettingsStore settings;
    orvel::MainWindow window({prompter, fileDialogs, settings});
    prompter.setParent(&window);
    window.show();
    return QApplication::exec();
}
