// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_texts_list.h"

#include "channel_csv.h"
#include "csv_records.h"
#include "list_encoding.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"
#include "settings/single_byte_text.h"
#include "text/string_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvel::csv {

namespace {

enum class Column { Port, PowerOnMessage, EmbeddedMessage };
// The names must stay in the order of the Column enumerators, because columnNamed casts the
// matching index to Column.
constexpr std::array<std::string_view, 3> kColumnNames{"Port", "PowerOnMessage", "EmbeddedMessage"};

// Letters compare without regard to case. Texts of different lengths never match.
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<Column> columnNamed(std::string_view name) {
    for (std::size_t i = 0; i < kColumnNames.size(); ++i)
        if (sameName(name, kColumnNames[i]))
            return static_cast<Column>(i);
    return std::nullopt;
}

// The power-on message as the dialog's box takes it key by key.
std::optional<std::string> powerOnMessage(const std::vector<char32_t>& characters) {
    std::string message;
    for (const char32_t c : characters) {
        // One character the box cannot hold refuses the whole message, rather than the character
        // being dropped.
        const std::optional<char> held = powerOnMessageCharacter(c);
        if (!held)
            return std::nullopt;
        message.push_back(*held);
    }
    return message;
}

bool embeddedMessageShown(const std::vector<char32_t>& characters) {
    return std::ranges::all_of(characters, isEmbeddedMessageCharacter);
}

using Result = std::variant<std::vector<RadioTexts>, RadioTextsError>;

RadioTextsError error(RadioTextsError::Kind kind, int line, std::string_view value = {}) {
    return {kind, line, std::string(value)};
}

// The cell's text as stored, or why it cannot be.
std::variant<std::string, RadioTextsError> storedText(Column column, std::string_view cell,
                                                      int line) {
    using Kind = RadioTextsError::Kind;
    // Text that does not decode as UTF-8 is reported as CannotShow, with the raw cell as its
    // value.
    const auto characters = utf8Characters(cell);
    if (!characters)
        return error(Kind::CannotShow, line, cell);
    const bool power = column == Column::PowerOnMessage;
    const std::size_t limit = power ? kPowerOnMessageLength : kEmbeddedMessageLength;
    if (power) {
        const std::optional<std::string> message = powerOnMessage(*characters);
        if (!message)
            return error(Kind::CannotShow, line, cell);
        // The limit counts characters, not bytes. The character check runs first, so a text that
        // is both too long and unshowable reports CannotShow.
        if (characters->size() > limit)
            return error(Kind::TooLong, line, cell);
        return *message;
    }
    if (!embeddedMessageShown(*characters))
        return error(Kind::CannotShow, line, cell);
    if (characters->size() > limit)
        return error(Kind::TooLong, line, cell);
    // The embedded message keeps the cell's own UTF-8 bytes, while the power-on message stores its
    // converted characters.
    return std::string(cell);
}

} // namespace

Result readRadioTextsList(std::string_view text, const PortLookup& port) {
    using Kind = RadioTextsError::Kind;
    std::string storage;
    const std::string_view utf8 = utf8ListText(text, storage);
    // The record fields are views into utf8, which may point into storage. Each row copies its
    // texts into strings, so the result does not depend on storage after the function returns.
    RecordReader reader(utf8, detectDelimiter(utf8).delimiter);
    Record record;
    // This skips blank records up to the first one with text. At the end of the text, next leaves
    // the record with no fields, which blank counts as blank.
    while (reader.next(record) && blank(record)) {
    }
    if (blank(record))
        return error(Kind::NoHeader, 0);
    std::vector<Column> columns;
    for (const std::string_view name : record.fields) {
        const std::optional<Column> column = columnNamed(trim(name));
        if (!column)
            return error(Kind::UnknownColumn, record.line, trim(name));
        columns.push_back(*column);
    }
    // A header that lacks Port is also NoHeader, but it carries the header's line.
    if (std::ranges::find(columns, Column::Port) == columns.end())
        return error(Kind::NoHeader, record.line);

    std::vector<RadioTexts> rows;
    while (reader.next(record)) {
        if (blank(record))
            continue;
        // Rows may have fewer fields than the header has columns, but not more.
        if (record.fields.size() > columns.size())
            return error(Kind::ExtraFields, record.line);
        RadioTexts row;
        row.line = record.line;
        std::optional<std::size_t> portNumber;
        std::string_view portName;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A missing trailing cell reads as empty. In a text column it stores an empty text; in
            // the Port column it asks the lookup for "".
            const std::string_view cell = i < record.fields.size() ? record.fields[i] : "";
            if (columns[i] == Column::Port) {
                portName = cell;
                portNumber = port(cell);
                continue;
            }
            auto stored = storedText(columns[i], cell, record.line);
            if (auto* problem = std::get_if<RadioTextsError>(&stored))
                return *problem;
            (columns[i] == Column::PowerOnMessage ? row.powerOnMessage : row.embeddedMessage) =
                std::get<std::string>(std::move(stored));
        }
        // The port is checked only after every cell, so a text error in the same row is reported
        // ahead of UnknownPort.
        if (!portNumber)
            return error(Kind::UnknownPort, record.line, portName);
        row.port = *portNumber;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string radioTextsErrorText(const RadioTextsError& e) {
    using Kind = RadioTextsError::Kind;
    // This array is indexed by Kind, so its order must follow the enumerators.
    static constexpr Text kTexts[] = {Text::RadioTextsNoHeader,    Text::RadioTextsUnknownColumn,
                                      Text::RadioTextsUnknownPort, Text::RadioTextsTooLong,
                                      Text::RadioTextsCannotShow,  Text::RadioTextsExtraFields};
    const std::string_view reason = loadText(kTexts[static_cast<int>(e.kind)]);
    if (e.kind == Kind::NoHeader)
        return std::string(reason);
    std::string line(loadText(Text::CsvLine));
    // The first "%1" in the line template becomes the line number, and the reason follows it.
    line.replace(line.find("%1"), 2, std::to_string(e.line));
    std::string shown = line + std::string(reason);
    // ExtraFields carries no value, so it gets no parenthesis.
    if (e.kind != Kind::ExtraFields)
        shown += " (" + shownValue(e.value) + ")";
    return shown;
}

void storeRadioTexts(MemoryImage& image, const RadioTexts& texts) {
    // An absent column leaves the image as it is. The power-on message is written by loading all
    // optional features, changing one field and storing them back, so the other features keep
    // their values.
    if (texts.powerOnMessage) {
        OptionalFeatures features = loadOptionalFeatures(image);
        features.powerOnMessage = *texts.powerOnMessage;
        storeOptionalFeatures(image, features);
    }
    if (texts.embeddedMessage)
        storeEmbeddedMessage(image, *texts.embeddedMessage);
}

} // namespace orvel::csv
