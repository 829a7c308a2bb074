// Start-up to the window's first frame, for the start-up benchmark (scripts/benchmark-startup).
// Built three times: as Orvel's main window with its real services; as a bare Qt window that
// holds a 128-row table built the same way, the yardstick; and as a window of plain Qt widgets
// of the kinds and numbers Orvel's window shows (plain_widgets_window.cpp). When the first frame
// has been painted each prints the time then (on the monotonic clock, so that the runner can tell
// the time from its start), the microseconds since main(), the processor time so far and its peak
// memory, then closes its window and quits.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <utility>

#ifdef ORVEL_BENCH_MAIN_WINDOW
#include "common/message_box_prompter.h"
#include "common/qt_file_dialogs.h"
#include "mainwindow/main_window.h"
#include "settings_store.h"

#include <QtPlugin>

// As the program does (src/orvel/main.cpp).
Q_IMPORT_PLUGIN(OrvelPngReaderPlugin)
#elif defined(ORVEL_BENCH_PLAIN_WIDGETS)
#include "plain_widgets_window.h"
#endif

namespace {
// Processor time (user and system) so far, in microseconds.
long long cpuUs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

long long monotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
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

// Calls done once the window's first frame has been painted: the window's own paint event
// comes first in that frame, and a call queued from it runs when the whole frame is done.
class FirstFrameWatch : public QObject {
  public:
    explicit FirstFrameWatch(std::function<void()> done) : done_(std::move(done)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            QMetaObject::invokeMethod(qApp, std::exchange(done_, {}), Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> done_;
};

#if !defined(ORVEL_BENCH_MAIN_WINDOW) && !defined(ORVEL_BENCH_PLAIN_WIDGETS)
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
#elif defined(ORVEL_BENCH_PLAIN_WIDGETS)
    QMainWindow* window = plainWidgetsWindow();
#else
    QMainWindow* window = bareWindow();
#endif
    FirstFrameWatch watch([&] {
        std::printf("frame_at_us=%lld frame_us=%lld cpu_us=%lld peak_kib=%ld\n", monotonicUs(),
                    static_cast<long long>(clock.nsecsElapsed() / 1000), cpuUs(), peakKib());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    window->installEventFilter(&watch);
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
