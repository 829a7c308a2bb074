// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program > Verify After Writing: a setting (off unless chosen, remembered) that makes every
// completed write read the radio back, in a progress window of its own ("Reading Back"), and
// compare the rows the write sent. What the radio holds otherwise is listed in the compare
// dialog, whose channel lines select their row in the grid.

#include "dialogs/compare_dialog.h"
#include "image/memory_image.h"

#include <optional>
#include <vector>

class QWidget;

namespace orvel {

class ChannelGrid;
class Clock;
class Prompter;
class RadioTransport;

// Reads the radio on transport back after a completed write of sent, in the "Reading Back"
// progress window: the differences in the rows the write sent (none: the write took), or
// nothing when the read-back did not complete (reason then says why, when the port said).
std::optional<std::vector<ImageDifference>>
readBackDifferences(QWidget* parent, const MemoryImage& sent, RadioTransport& transport,
                    Clock& clock, Prompter& prompter, QString* reason);

// readBackDifferences, then tells the user the result: verified, the differences (a chosen
// channel's row is selected in grid), or that it could not be read back.
void verifyAfterWriting(QWidget* parent, const MemoryImage& sent, RadioTransport& transport,
                        Clock& clock, Prompter& prompter, ChannelGrid& grid);

} // namespace orvel
