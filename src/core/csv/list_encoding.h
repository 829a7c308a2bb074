// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character encoding of a channel list: UTF-8, with or without its byte-order mark, or
// UTF-16 with its mark, which spreadsheets on Windows save as "Unicode text".

#include <string>
#include <string_view>

namespace orvel::csv {

// The list's text as UTF-8 without a byte-order mark: a UTF-8 mark is dropped, and UTF-16
// (little- or big-endian, told by its mark) is converted into storage, which the view then
// shows. A unit UTF-16 cannot decode (a lone surrogate, an odd last byte) becomes U+FFFD.
std::string_view utf8ListText(std::string_view text, std::string& storage);

} // namespace orvel::csv
