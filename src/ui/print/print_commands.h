#pragma once
// File > Print…, Print Preview… and Export PDF…: the channel list document (src/print) on a
// printer, in a preview, or in a PDF file, in the window's language.

class QWidget;

namespace orvel {

struct AppState;
class FileDialogs;
class PrintDialogs;
class Prompter;

void printChannelList(QWidget* parent, const AppState& state, PrintDialogs& dialogs);
void previewChannelList(QWidget* parent, const AppState& state, PrintDialogs& dialogs);
void exportChannelListPdf(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                          Prompter& prompter);

} // namespace orvel
