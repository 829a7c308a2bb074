// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Print…, Print Preview… and Export PDF…: the channel list document (src/print) on a
// printer, in a preview, or in a PDF file, in the window's language.

#include "print/printing.h"

class QWidget;

namespace orvel {

struct AppState;
class FileDialogs;
class Prompter;

void printChannelList(QWidget* parent, const AppState& state, Printing& printing);
void previewChannelList(QWidget* parent, const AppState& state, Printing& printing);
void exportChannelListPdf(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                          Prompter& prompter);

} // namespace orvel
