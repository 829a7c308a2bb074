// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame_report.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace orvel {

namespace {

// Joins a timeval's seconds and microseconds into one microsecond count; for example, 2 s and 500
// µs give 2000500.
long long microseconds(const timeval& t) {
    return t.tv_sec * 1000000LL + t.tv_usec;
}

// Returns the first number after the "VmHWM:" label, which is the process's peak resident memory
// in kB. For example, "VmHWM:    51234 kB" gives 51234. Returns -1 when the file cannot be opened
// or has no such line.
long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void reportAndQuit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Nanoseconds are divided by 1000 so that the monotonic time is in microseconds; the processor
    // time is user time plus system time.
    std::printf("frame_at_us=%lld cpu_us=%lld peak_kib=%ld\n",
                now.tv_sec * 1000000LL + now.tv_nsec / 1000,
                microseconds(usage.ru_utime) + microseconds(usage.ru_stime), peakKib());
    // Flushing writes out the line now, because stdout is fully buffered when it goes to a pipe.
    std::fflush(stdout);
    QApplication::exit(0);
}

// The window's own paint event comes first in its first frame; a call queued from it runs
// once the whole frame is done.
class FirstFrameWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removing the filter here means that only the first paint event queues a report.
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, reportAndQuit, Qt::QueuedConnection);
        }
        // Returning false lets the paint event reach the widget, so the frame is still drawn.
        return false;
    }
};

} // namespace

void reportFirstFrameAndQuit(QWidget& window) {
    // The watcher is the window's child, so Qt deletes it along with the window.
    window.installEventFilter(new FirstFrameWatch(&window));
}

} // namespace orvel
