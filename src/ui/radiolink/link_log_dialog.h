// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program > Keep a Link Log…: turns the window's link log on or off and chooses its file.
// The log is not remembered across runs (it holds the radio's memory): each run starts
// with it off, and it stays on, in its file, until turned off or the window closes.
//
// A file chosen in the dialog is emptied when the log is turned on with it (the save dialog
// has asked before replacing it); turning the log on again with the file chosen earlier adds
// to it, so that nothing in it is lost.

#include "link_log_file.h"

#include <QString>
#include <memory>

class QWidget;

namespace orvel {

class FileDialogs;
class Prompter;

// The window's link log.
struct WindowLinkLog {
    QString path;                      // the file last chosen; empty until one is
    std::shared_ptr<LinkLogFile> file; // open while the log is on
};

// Runs the dialog; OK with the log on opens its file (a file that cannot be written is said
// and the dialog stays), OK with it off closes it, Cancel changes nothing.
void keepLinkLog(QWidget* parent, WindowLinkLog& log, Prompter& prompter, FileDialogs& dialogs);

} // namespace orvel
