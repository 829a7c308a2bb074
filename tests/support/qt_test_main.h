// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// main() for the window's Qt tests: offscreen unless a test names another platform, and never
// touching the user's own settings or folders (Qt's test mode for standard paths is on before
// anything reads them).

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#define ORVEL_QTEST_MAIN(TestClass) ORVEL_QTEST_MAIN_ON(TestClass, "offscreen")

// The same on another of Qt's platforms that need no screen.
#define ORVEL_QTEST_MAIN_ON(TestClass, platform)                                                   \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", platform);                                                      \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
