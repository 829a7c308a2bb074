// SPDX-License-Identifier: GPL-3.0-or-later
// A bare QCoreApplication that starts, turns its event loop once and quits: the yardstick of
// orvel-cli's file commands in the start-up benchmark (scripts/benchmark-startup).

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
