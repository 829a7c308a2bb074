// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event loop for the app layer's GoogleTest tests: a QCoreApplication made on first use,
// and running the loop until something has happened.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace orvel::testing_support {

inline QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "orvel_app_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until condition holds; false when it still does not after ms.
inline bool processUntil(const std::function<bool()>& condition, int ms) {
    application();
    QElapsedTimer timer;
    timer.start();
    // Wakes the loop now and then, so that it sleeps between events instead of spinning.
    QTimer poll;
    poll.start(2);
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void processFor(int ms) {
    processUntil([] { return false; }, ms);
}

} // namespace orvel::testing_support
