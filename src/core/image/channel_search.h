// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a channel the way people remember it: by a part of its name or by the start of its
// frequency as the grid shows it ("435.0" finds 435.01250).

#include "memory_image.h"

#include <optional>
#include <string_view>

namespace orvel {

// The first channel in use after `after` (0 to start at channel 1) whose name contains text
// (letters in either case) or whose receive or transmit frequency, as shown, starts with it;
// the search wraps round past channel 128. Nothing for an empty text or no match.
std::optional<int> findChannel(const MemoryImage& image, std::string_view text, int after);

} // namespace orvel
