// Start-up to the window shown, for the start-up benchmark (scripts/benchmark-startup).
// Built twice: as Orvel's main window with its real services, and as a bare Qt window that
// holds a 128-row table built the same way, the yardstick. Each prints the microseconds from
// main() to the first shown frame, the processor time until then and its peak memory, then quits.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#ifdef ORVEL_BENCH_MAIN_WINDOW
#include "common/message_box_prompter.h"
#include "common/qt_file_dialogs.h"
#include "mainwindow/main_window.h"
#include "settings_store.h"
#endif

namespace {
// Processor time (user and system) so far, in microseconds.
long long cpuUs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

#ifndef ORVEL_BENCH_MAIN_WINDOW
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
#endif
} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
#ifdef ORVEL_BENCH_MAIN_WINDOW
    orvel::MessageBoxPrompter prompter;
    orvel::QtFileDialogs dialogs(prompter);
    orvel::SettingsStore settings;
    auto* window = new orvel::MainWindow({prompter, dialogs, settings});
#else
    QMainWindow* window = bareWindow();
#endif
    window->show();
    QTimer::singleShot(0, [&] {
        std::printf("shown_us=%lld cpu_us=%lld peak_kib=%ld\n",
                    static_cast<long long>(clock.nsecsElapsed() / 1000), cpuUs(), peakKib());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    const int status = QApplication::exec();
    delete window;
    return status;
}
