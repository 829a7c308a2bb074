// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's yardsticks (scripts/benchmark-startup), reporting their first frame as
// the orvel program does: a bare Qt window holding a 128-row table; or, built with
// ORVEL_BENCH_PLAIN_WIDGETS, a window of plain Qt widgets of the kinds and numbers Orvel's window
// shows (plain_widgets_window.cpp).

#include "first_frame_report.h"

#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

#ifdef ORVEL_BENCH_PLAIN_WIDGETS
#include "plain_widgets_window.h"
#else
namespace {
QMainWindow* bareWindow() {
    auto* window = new QMainWindow;
    auto* table = new QTableWidget(128, 6);
    table->setHorizontalHeaderLabels(
        {"RX Freq", "TX Freq", "Decode", "Encode", "TX Power", "Scan"});
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 6; ++column)
            table->setItem(row, column, new QTableWidgetItem());
    window->setCentralWidget(table);
    window->resize(880, 640);
    return window;
}
} // namespace
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef ORVEL_BENCH_PLAIN_WIDGETS
    QMainWindow* window = plainWidgetsWindow();
#else
    QMainWindow* window = bareWindow();
#endif
    orvel::reportFirstFrameAndQuit(*window);
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
