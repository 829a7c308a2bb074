// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the window tests start it: every question answered by a scripted
// prompter and scripted file and print dialogs, its settings in a temporary folder, its radio
// exchanges on a virtual clock, and what it opens with the desktop's programs recorded.
// A test class holds one; reset() in init(), finish() in cleanup().

#include "mainwindow/main_window.h"
#include "scripted_print_dialogs.h"
#include "scripted_prompter.h"
#include "serial_system.h"
#include "settings_store.h"
#include "simulated_radio_transport.h"
#include "text/string_table.h"
#include "virtual_clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

namespace orvel::testing {

class WindowFixture {
  public:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Prompter* windowPrompter = nullptr; // the window asks through it instead, when set
    ScriptedFileDialogs fileDialogs;
    ScriptedPrintDialogs printDialogs;
    PrinterPrinting printing{printDialogs}; // the window prints through printDialogs
    testing_support::VirtualClock clock;    // the progress window's modal loop moves it
    TransportFactory transports = programTransports();
    std::function<QList<SerialPortEntry>()> serialPorts = availableSerialPorts;
    QList<QUrl> openedUrls;
    bool urlsOpen = true; // whether the desktop has a program for what the window opens
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MainWindow> window;

    // The ports as the program offers them: the serial ports and the virtual radio.
    static PortTransports programTransports() {
        return PortTransports(systemSerialLinks())
            .add(kVirtualRadio, radiosim::virtualRadioForPortChoice);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString settingsPath() const { return path(QStringLiteral("BackUp.conf")); }

    // Before each test: no window, no stored settings, no answers, the English texts.
    void reset() {
        window.reset();
        QVERIFY(dir.isValid());
        QFile::remove(settingsPath());
        prompter = ScriptedPrompter();
        windowPrompter = nullptr;
        fileDialogs = ScriptedFileDialogs();
        printDialogs = ScriptedPrintDialogs();
        printDialogs.outputPath = path(QStringLiteral("printed.pdf"));
        QFile::remove(printDialogs.outputPath);
        transports = programTransports();
        serialPorts = availableSerialPorts;
        openedUrls.clear();
        urlsOpen = true;
        orvel::setLanguage(Language::English);
    }

    // A new window started from the settings stored so far, its start-up messages delivered.
    MainWindow& start() {
        window.reset();
        settings = std::make_unique<SettingsStore>(settingsPath());
        MainWindowServices services{windowPrompter ? *windowPrompter : prompter, fileDialogs,
                                    *settings};
        services.transports = [this](const AppState& state) { return transports(state); };
        services.openUrl = [this](const QUrl& url) {
            openedUrls.append(url);
            return urlsOpen;
        };
        services.clock = &clock;
        services.serialPorts = [this] { return serialPorts(); };
        services.printing = &printing;
        window = std::make_unique<MainWindow>(services);
        QCoreApplication::processEvents();
        return *window;
    }
    // The same, shown and active.
    MainWindow& startShown() {
        MainWindow& w = start();
        w.show();
        w.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return w;
    }

    // After each test: closes the window without its unsaved-changes question; every answer
    // scripted must have been used.
    void finish() {
        if (window) {
            window->state().takeSnapshot();
            window->close();
        }
        window.reset();
        QVERIFY2(prompter.allAnswersUsed(), "questions were scripted that were never asked");
        QVERIFY2(fileDialogs.allAnswersUsed(), "a file dialog was scripted but never shown");
        QVERIFY2(printDialogs.allAnswersUsed(), "a printer dialog was scripted but never shown");
    }
};

} // namespace orvel::testing
