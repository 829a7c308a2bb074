// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list that gives each radio of a batch its own texts: a CSV file with the header
// Port,PowerOnMessage,EmbeddedMessage (either text column may be left out) and one row per
// radio. The radio written on a port takes that port's next row, in file order. A text column
// left out keeps what the data file holds; an empty cell stores an empty text.
//
// The texts are taken as the optional features and embedded message dialogs take typed text
// (small letters of the power-on message become capitals) and refused when a dialog would not
// let them in whole: too long, or with a character the radio cannot show. The file's form is
// taken as a channel list's is: a UTF-8 or UTF-16 byte-order mark, commas, semicolons or tabs,
// quotes, blank lines; the column names in any letter case.

#include "image/memory_image.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvel::csv {

struct RadioTexts {
    int line = 0;                              // of the file, 1-based
    std::size_t port;                          // as the port lookup numbered it
    std::optional<std::string> powerOnMessage; // UTF-8, as stored; nothing: the column is absent
    std::optional<std::string> embeddedMessage;
    bool operator==(const RadioTexts&) const = default;
};

struct RadioTextsError {
    enum class Kind {
        NoHeader,      // no header line naming a Port column
        UnknownColumn, // value: the column's name
        UnknownPort,   // value: the port as the row names it
        TooLong,       // value: the text
        CannotShow,    // value: the text (a character without a code, a control, bad UTF-8)
        ExtraFields,   // more fields than the header has columns
    };
    Kind kind = Kind::NoHeader;
    int line = 0;
    std::string value;
    bool operator==(const RadioTextsError&) const = default;
};

// The number of the port a row names, or nothing for a port not being written.
using PortLookup = std::function<std::optional<std::size_t>(std::string_view port)>;

// Every row of the list, in file order, or the first thing wrong with it.
std::variant<std::vector<RadioTexts>, RadioTextsError> readRadioTextsList(std::string_view text,
                                                                          const PortLookup& port);

// The error in the current language: "Line 4: longer than the radio keeps (HELLO1)".
std::string radioTextsErrorText(const RadioTextsError& error);

// Stores the row's texts into image as the dialogs' OK does.
void storeRadioTexts(MemoryImage& image, const RadioTexts& texts);

} // namespace orvel::csv
