// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Compare With: what differs from the window's data to another data file or to the
// radio's memory, one line per difference in a list (with the bytes no line accounts for once the
// service menu is shown). A double click on a channel's line selects that channel's row in the
// grid; the list stays open for the next one.

#include "compare/image_compare.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace orvel {

struct AppState;
class ChannelGrid;
class Clock;
class FileDialogs;
class Prompter;
class RadioTransport;

class CompareDialog : public QDialog {
    Q_OBJECT
  public:
    CompareDialog(const std::vector<ImageDifference>& differences, const QString& otherName,
                  QWidget* parent = nullptr);

  signals:
    void channelChosen(int channel); // 1-128

  private:
    QListWidget* list_;
};

// Asks for a data file through the file dialog, reads it as Open does (a file that cannot be
// read or is not a data file is reported, and nothing else happens) and shows the differences
// from the state's image to it. A chosen channel's row is selected in grid.
void compareWithFile(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                     Prompter& prompter, ChannelGrid& grid);

// Reads the radio on transport as Read from Radio does (its progress window and questions, a
// backup of the read) and shows the differences from the state's image to the radio's memory.
// A read that does not complete, or a memory that is not an Orvel's, is reported instead.
// A chosen channel's row is selected in grid.
void compareWithRadio(QWidget* parent, const AppState& state, RadioTransport& transport,
                      Clock& clock, Prompter& prompter, ChannelGrid& grid);

} // namespace orvel
