// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CSV text read record by record: fields separated by a delimiter, quoted fields with ""
// for a quote (and line ends inside them), records ended by LF, CRLF or CR. What the fields
// mean is the channel list's business (channel_csv).

#include <array>
#include <cstddef>
#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::csv {

// Which bytes are among some characters: a look-up is one test in the fuzzer's build, where
// each comparison is a call into its instrumentation.
using CharacterSet = std::array<bool, 256>;

constexpr CharacterSet characterSet(std::string_view characters) {
    CharacterSet set{};
    for (const char c : characters)
        set[static_cast<unsigned char>(c)] = true;
    return set;
}

// The text without the spaces and tabs around it (and a CR at its end).
std::string_view trim(std::string_view text);

// One record of the file: its fields, and the line where it starts (1-based).
struct Record {
    int line = 0;
    std::vector<std::string_view> fields;
};

// Whether every field of the record is empty (an empty line is one empty field).
bool blank(const Record& record);

// The separator the header line (the first line with text) uses most: comma, semicolon or
// tab; a comma when there is a tie. And how many fields it separates there.
struct Separator {
    char delimiter;
    std::size_t fields;
};
Separator detectDelimiter(std::string_view text);

// Where the next c is, at or after a position (the text's end when there is none). It
// remembers the last one found, so that a pass over the text searches each stretch once.
class NextOf {
  public:
    NextOf(std::string_view text, char c);
    // at is in the text or at its end, and never before where the last call asked from
    const char* from(const char* at);

  private:
    const char* search(const char* at) const;

    const char* end_;
    char c_;
    const char* position_;
};

// Reads the text record by record. Unquoted fields are trimmed of blanks. A field is a view
// of the text itself; only one with a doubled quote in it is copied (the copies are held as
// long as the reader), so that a record costs no allocation once the first has sized its
// list of fields.
class RecordReader {
  public:
    RecordReader(std::string_view text, char delimiter);

    // The next record; false at the end of the text.
    bool next(Record& record);

  private:
    std::string_view readField();
    std::string_view readQuotedField(const char* quoteAt);
    bool isBlank(char c) const { return (*blanks_)[static_cast<unsigned char>(c)]; }
    const char* fieldEnd(const char* from);
    std::string_view field() const;
    void append(const char* from, const char* to);
    void clearField();

    static constexpr CharacterSet kSpaceAndTab = characterSet(" \t"), kSpace = characterSet(" ");

    const char* at_;
    const char* end_;
    char delimiter_;
    // A blank that an unquoted field is trimmed of: a space, or a tab unless tabs separate.
    const CharacterSet* blanks_ = delimiter_ == '\t' ? &kSpace : &kSpaceAndTab;
    NextOf nextQuote_, nextReturn_, nextNewline_, nextDelimiter_;
    const char* lineEnd_; // the next line end, as fieldEnd last found it
    int line_ = 1;
    const char* fieldBegin_ = nullptr;
    const char* fieldEnd_ = nullptr;
    bool copied_ = false;
    std::string copy_;
    std::forward_list<std::string> copies_; // a list keeps each string where it is
};

} // namespace orvel::csv
