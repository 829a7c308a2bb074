#pragma once
// File > Print…, Print Preview… and Export PDF…: the channel list document (src/print) on a
// printer, in a preview, or in a PDF file, in the window's language.

#include "print/printing.h"

class QWidget;

namespace orvel {

struct AppState;
class FileDialogs;
class Prompter;

// Both tell the user when printing cannot be had.
void printChannelList(QWidget* parent, const AppState& state, const PrintingLoader& printing,
                      Prompter& prompter);
void previewChannelList(QWidget* parent, const AppState& state, const PrintingLoader& printing,
                        Prompter& prompter);
void exportChannelListPdf(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                          Prompter& prompter);

} // namespace orvel
