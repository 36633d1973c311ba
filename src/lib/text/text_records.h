#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/io/hmk_error.h"

// The readable text forms of the editor's files share one shape: a heading line, then one
// record per line, each a few bare words followed by fields written key=value, where a value
// is a bare word or a text in double quotes (a backslash escapes a quote or a backslash).
// "#" outside quotes starts a comment that runs to the end of the line; blank lines and
// comment lines count for line numbers but hold no record.

// What a text was refused for: the line, what stood there and what belongs there.
struct text_error {
    int line = 0;
    std::string found;
    std::string expected;
    std::string hint;  // what was probably meant, "did you mean \"Plains, road\"?"; may be empty
    // "line 12: found \"Plains, rood\", expected a sector type name or a number 0..255; did
    // you mean \"Plains, road\"?"
    std::string message() const;
};

// Raised while a text is read; each reader turns it into its result at its boundary. Its
// text is the error's message.
class text_fault : public hmk_error {
  public:
    explicit text_fault(text_error found) : hmk_error(found.message()), error(std::move(found)) {}
    text_error error;
};

// A reader's result: the value, or the first error met (and no value).
template <typename T>
struct text_result {
    std::optional<T> value;
    text_error error;
};

struct text_word {
    std::string key;  // empty for a bare word
    std::string value;
    bool quoted = false;
    std::string source;  // the word as written
};

// One field of a record as its text writes it: key=value, the value quoted or bare. A field
// that names a sector type is padded to line the columns up.
struct text_field {
    std::string key;
    std::string value;
    bool names_a_type = false;
};

// A record's line: its name ("mine 2") and its fields written key=value, one blank apart.
std::string record_line(const std::string& name, const std::vector<text_field>& fields);

struct text_line {
    int number = 0;
    std::string source;  // the line without its comment, trimmed
    std::vector<text_word> words;
    // What is wrong with the line itself (an unclosed quote), raised only when a reader comes
    // to it, so that the first bad line of a text is the one reported.
    std::optional<text_error> fault;
    // The line is one of git's conflict markers (<<<<<<<, =======, >>>>>>>, |||||||).
    bool conflict_marker = false;
};

// The lines of a text that hold words, and the lines that cannot be read, one at a time in
// order: a reader that stops at a text's first bad line reads nothing after it. The text must
// outlive the reader.
class text_lines {
  public:
    explicit text_lines(const std::string& text);
    // The next such line, or nothing at the text's end.
    std::optional<text_line> next();

  private:
    const std::string& text_;
    std::size_t start_;
    int number_ = 1;
};

// All of them at once.
std::vector<text_line> read_text_lines(const std::string& text);

// A value in double quotes, with quotes and backslashes escaped.
std::string quoted_text(const std::string& text);

// The fields of one record line from its first field on, each taken at most once. A field
// given twice, a bare word among the fields or a field no one took raises text_fault.
class text_fields {
  public:
    text_fields(const text_line& line, std::size_t first_field);

    // The field or nothing.
    const text_word* take(std::string_view key);
    // The field; missing, it raises text_fault naming `expected`.
    const text_word& need(std::string_view key, std::string_view expected);
    // Raises text_fault for the first field that was not taken; `expected` names the fields
    // the line takes.
    void finish(std::string_view expected) const;

    int line() const { return line_.number; }

  private:
    const text_line& line_;
    std::vector<const text_word*> fields_;
    std::vector<bool> taken_;
};

// The record lines of a text one after another, from its heading on, each read only when it
// is asked for: a text refused at a line is read no further. The text must outlive the cursor.
class record_cursor {
  public:
    explicit record_cursor(const std::string& text) : lines_(text) {}

    // The heading line, which must be exactly `heading`.
    void read_heading(const std::string& heading);
    // The next line, valid until the next call; at the end of the text it raises text_fault
    // naming `expected`.
    const text_line& next(const std::string& expected);
    // Raises text_fault when a line follows the last record; `last` names that record.
    void expect_end(const std::string& last);

  private:
    text_lines lines_;
    text_line current_;
    int last_number_ = 0;  // the line of the last record read, 0 before the first
};

// A text that holds one record line and nothing else, read by `read` (which raises text_fault
// for a line it refuses); `expected` names the record. Each text form offers one per kind of
// record, so a record can be read, and fuzzed, without the 256 or 33 lines around it.
template <typename T, typename Read>
text_result<T> read_one_record(const std::string& text, const std::string& expected, Read read) {
    try {
        record_cursor records(text);
        T value = read(records.next(expected));
        records.expect_end(expected);
        return {std::move(value), {}};
    } catch (const text_fault& fault) {
        return {std::nullopt, fault.error};
    }
}

// The heading of a text: its first line that holds words (no words when it has none or that
// line cannot be read).
text_line text_heading(const std::string& text);

[[noreturn]] void refuse(int line, const std::string& found, const std::string& expected,
                         const std::string& hint = "");

// A bare number 0..255 (leading zeros allowed), else text_fault naming `expected`.
int byte_value(const text_word& word, int line, std::string_view expected);
