// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the start-up benchmark (scripts/benchmark-startup): once window's first frame has been
// painted, prints "frame_at_us=T cpu_us=C peak_kib=P" (T on the monotonic clock, so that the
// benchmark's runner can tell the time from the process's start; C the processor time so far;
// P the peak memory) and quits the application.

class QWidget;

namespace orvel {

void reportFirstFrameAndQuit(QWidget& window);

} // namespace orvel
