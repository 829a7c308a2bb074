// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory map (frmMemoryMap): the whole image as 256 rows of 16 hexadecimal bytes in a
// grid with an in-place editor. The grid holds a copy; OK writes every byte back, Cancel
// leaves the image as it was.

#include "app_state.h"

#include <QDialog>
#include <memory>

namespace orvel {

class MemoryMapDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MemoryMapDialog(MemoryImage& image, QWidget* parent = nullptr);
    ~MemoryMapDialog() override;

    void accept() override; // OK: all 4096 bytes as the grid shows them

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the memory map over parent on the state's image; true when OK wrote the image back.
// Other views show the new bytes only once they are refreshed from the image.
bool editMemoryMap(QWidget* parent, AppState& state);

} // namespace orvel
