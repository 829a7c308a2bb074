// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 128-channel grid of the main window (frame fraMemChannel, grid msgMemChannel) with its
// three in-place editors, and the whole-channel commands Copy, Paste, Clear, Delete, Insert.
// The grid is a view of the image: every accepted edit goes through a commit operation of the
// core, and what a row shows is what that operation returns.

#include "app_state.h"
#include "edit_history.h"
#include "image/channel_commands.h"
#include "prompter.h"

#include <QGroupBox>
#include <memory>

class QAction;
class QMenu;

namespace orvel {

class ChannelGrid : public QGroupBox {
    Q_OBJECT
  public:
    ChannelGrid(AppState& state, Prompter& prompter, EditHistory& history,
                QWidget* parent = nullptr);
    ~ChannelGrid() override;

    void applyLanguage();    // frame caption, header row, the "None" entry of the tone editor
    void refreshFromImage(); // every row from the image; the current cell becomes row 1, column 1
    void showImage();        // every row from the image; the current cell stays
    void clearRows(); // New: every row empty, current cell row 1, column 1, focus on the grid
    void commitPendingEdit();     // validates a visible editor and gives the grid the focus
    void refreshRow(int channel); // one row again from the image (after the channel dialog)

    int currentRow() const;          // 1-128
    int currentColumn() const;       // 1-6
    void selectChannel(int channel); // makes the channel's row current, in the current column

    // The "MemCH Edit" menu, shown when a button other than the left one is released over the
    // frequency editor.
    void setEditorPopupMenu(QMenu* menu);

    // Each commits a pending edit first and acts on the current row.
    void copyChannel();
    void pasteChannel();
    void clearChannel();
    void deleteChannel();
    void insertChannel();
    // The selected rows (or the current one) one row up or down, with their names.
    void moveChannels(MoveDirection direction);
    // The selected rows reordered among themselves; fewer than two rows: nothing.
    void sortChannels(SortKey key);
    bool canPaste() const;
    // An action whose shortcut works while the table has the focus (not in its editors).
    void addTableAction(QAction* action);
    // The optional Name column after the six of the channel table; hidden at first.
    void setNameColumnShown(bool shown);
    // The menu a right click on the rows (or the menu key) shows.
    void setRowPopupMenu(QMenu* menu);
    // Selects the next channel after the current row whose name or frequency matches text
    // (round past channel 128); false, with nothing changed, when none does.
    bool findChannel(const QString& text);
    void forgetClipboard(); // New and Open: nothing to paste any more

  signals:
    void pasteAvailableChanged(bool available);
    void memoryMapRequested(); // the service gesture over the header

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace orvel
