#pragma once
// main() for the window's Qt tests: offscreen, and never touching the user's own settings
// or folders (Qt's test mode for standard paths is on before anything reads them).

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#define ORVEL_QTEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
