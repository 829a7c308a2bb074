// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

// The start-up benchmark's window of plain Qt widgets, the kinds and numbers Orvel's main
// window shows, with nothing behind them.
QMainWindow* plainWidgetsWindow();
