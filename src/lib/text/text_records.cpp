/*
 * Turns text into numbered lines of words and checks those words as records. text_lines cuts the
 * text at its line ends and gives each line to a line_reader, which splits it into words;
 * record_cursor hands the lines on one at a time, and text_fields checks the key=value words of
 * one line. Anything unacceptable goes through refuse, which throws text_fault. text_lines stores
 * such a fault in the line instead of letting it out, and record_cursor::next throws it again when
 * that line's turn comes. record_line and quoted_text go the other way, from values to text.
 */
#include "lib/text/text_records.h"

#include "lib/text/printable_text.h"
#include "lib/text/text_helpers.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A bare word also stops at '=' and '"', which read_word then judges: '=' makes the word a key,
// while a quote straight after a bare word, as in ab"c", is refused.
bool ends_bare_word(char c) {
    return is_blank(c) || c == '#' || c == '=' || c == '"';
}

// Reads one line from left to right, once: at_ only moves forward. It keeps a reference to the
// line, which must live until read() returns.
class line_reader {
  public:
    line_reader(const std::string& text, int number) : text_(text), number_(number) {}

    text_line read() {
        text_line line;
        line.number = number_;
        while (skip_blanks()) {
            line.words.push_back(read_word());
        }
        // The line up to its comment, for the messages that quote it.
        const std::size_t first = text_.find_first_not_of(" \t\r");
        // The last skip_blanks call left end_of_words_ at the comment or the line's end. In "
        // mine 2  # x" first is 2 and end_of_words_ is 10; trimming brings last to 8, so the
        // source is "mine 2". For a blank or comment-only line first is not below end_of_words_,
        // and the source stays empty.
        if (first != std::string::npos && first < end_of_words_) {
            std::size_t last = end_of_words_;
            while (last > first && is_blank(text_[last - 1])) {
                --last;
            }
            line.source = text_.substr(first, last - first);
        }
        return line;
    }

  private:
    // False at the end of the line or at a comment.
    bool skip_blanks() {
        while (at_ < text_.size() && is_blank(text_[at_])) {
            ++at_;
        }
        end_of_words_ = at_;
        return at_ < text_.size() && text_[at_] != '#';
    }

    // Called only where skip_blanks found a character that starts a word, so each call moves on or
    // throws, and the loop in read() ends. An empty bare part means the word begins with '=' or a
    // quote. A key may have an empty value: "a=" gives key "a" and value "".
    text_word read_word() {
        const std::size_t start = at_;
        text_word word;
        std::string first = read_bare();
        if (at_ < text_.size() && text_[at_] == '=') {
            ++at_;
            word.key = first;
            if (word.key.empty()) {
                refuse(number_, text_.substr(start, 1), "a field name before \"=\"");
            }
            read_value(word);
        } else if (first.empty()) {
            read_value(word);
        } else {
            word.value = first;
        }
        word.source = text_.substr(start, at_ - start);
        // Words must be kept apart by a blank or a comment, so a=b=c is refused at its second '='
        // and "a"b after the closing quote.
        if (at_ < text_.size() && !is_blank(text_[at_]) && text_[at_] != '#') {
            // A long word is shown once, in what was found.
            refuse(number_, word.source + text_[at_],
                   "a blank after " + (word.source.size() <= 40 ? word.source : "the word"));
        }
        return word;
    }

    std::string read_bare() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !ends_bare_word(text_[at_])) {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }

    void read_value(text_word& word) {
        if (at_ < text_.size() && text_[at_] == '"') {
            word.quoted = true;
            word.value = read_quoted();
        } else {
            word.value = read_bare();
        }
    }

    std::string read_quoted() {
        // Steps over the opening quote but remembers where it stood, so that the message for an
        // unclosed text can show it.
        const std::size_t start = at_++;
        std::string value;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return value;
            }
            if (c == '\\' && at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\\')) {
                value += text_[at_++];
            } else {
                value += c;
            }
        }
        // refuse does not return, so no value is needed here.
        refuse(number_, text_.substr(start), "a closing \" on the same line");
    }

    const std::string& text_;
    int number_;
    std::size_t at_ = 0;
    std::size_t end_of_words_ = 0;
};

// Where a line ends and the next begins: a text written on any desktop ends its lines with
// LF, CR LF or a lone CR.
struct line_span {
    std::size_t end;
    std::size_t next;
};

line_span line_from(const std::string& text, std::size_t start) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        // With no line end left, next goes one past the size, which is what stops the loop in
        // text_lines::next. "a\n" therefore gives the line "a" and then an empty last line
        // starting at 2, the text's size, before next becomes 3.
        return {text.size(), text.size() + 1};
    }
    const bool cr_lf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {end, end + (cr_lf ? 2 : 1)};
}

// A UTF-8 byte-order mark, which some editors put before the first line, is no part of it.
std::size_t first_line_start(const std::string& text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    return text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
}

// git writes these around the two sides of a conflict it leaves in a file: seven of one sign at
// the start of a line, then a blank and a label or nothing.
bool is_conflict_marker(const std::string& line) {
    for (const char sign : {'<', '=', '>', '|'}) {
        // Exactly seven signs count: a line of eight '=' has another '=' at index 7 and is no
        // marker.
        if (line.starts_with(std::string(7, sign)) &&
            (line.size() == 7 || line[7] == ' ' || line[7] == '\r')) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string text_error::message() const {
    return "line " + decimal_text(line) + ": found " + text_excerpt(found) + ", expected " +
           printable_text(expected) + (hint.empty() ? "" : "; " + printable_text(hint));
}

void refuse(int line, const std::string& found, const std::string& expected,
            const std::string& hint) {
    throw text_fault(text_error{line, found, expected, hint});
}

text_lines::text_lines(const std::string& text) : text_(text), start_(first_line_start(text)) {}

std::optional<text_line> text_lines::next() {
    while (start_ <= text_.size()) {
        const line_span span = line_from(text_, start_);
        const std::string one = text_.substr(start_, span.end - start_);
        const int number = number_;
        // Position and number move on before the line is examined, so whichever way this call
        // returns, the next one starts at the following line.
        start_ = span.next;
        ++number_;
        // Tested before the words are read, because line_reader would refuse "=======" for its
        // missing field name and take "<<<<<<< HEAD" for two ordinary words.
        if (is_conflict_marker(one)) {
            return text_line{number, one, {}, std::nullopt, true};
        }
        try {
            text_line line = line_reader(one, number).read();
            if (!line.words.empty()) {
                return line;
            }
        } catch (const text_fault& fault) {
            return text_line{number, one, {}, fault.error, false};
        }
    }
    return std::nullopt;
}

std::vector<text_line> read_text_lines(const std::string& text) {
    std::vector<text_line> lines;
    text_lines reader(text);
    while (auto line = reader.next()) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

// Values are written as they stand, so one that needs quotes must already have been through
// quoted_text. The name "mine 2" with a field x of value 3 gives "mine 2 x=3" and a line feed.
std::string record_line(const std::string& name, const std::vector<text_field>& fields) {
    std::string line = name;
    for (const text_field& field : fields) {
        line += " " + field.key + "=" + field.value;
    }
    return line + "\n";
}

// Adds the escapes that read_quoted takes out: a"b becomes "a\"b".
std::string quoted_text(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// fields_ points into line.words, so the line must stay alive and unchanged while this object is
// used. For a line from record_cursor that means until its next call of next(). taken_ runs
// parallel to fields_, index for index.
text_fields::text_fields(const text_line& line, std::size_t first_field) : line_(line) {
    for (std::size_t i = first_field; i < line.words.size(); ++i) {
        const text_word& word = line.words[i];
        if (word.key.empty()) {
            refuse(line.number, word.source, "a field written name=value");
        }
        for (const text_word* earlier : fields_) {
            if (earlier->key == word.key) {
                refuse(line.number, "a second " + word.source, "each field once on a line");
            }
        }
        fields_.push_back(&word);
    }
    taken_.assign(fields_.size(), false);
}

// Marks the field as taken whatever the caller does with it; finish() refuses those left unmarked,
// so it belongs after the last take() or need().
const text_word* text_fields::take(std::string_view key) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->key == key) {
            taken_[i] = true;
            return fields_[i];
        }
    }
    return nullptr;
}

const text_word& text_fields::need(std::string_view key, std::string_view expected) {
    const text_word* word = take(key);
    if (word == nullptr) {
        refuse(line_.number, "no " + std::string(key) + "=", std::string(expected));
    }
    return *word;
}

void text_fields::finish(std::string_view expected) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!taken_[i]) {
            refuse(line_.number, fields_[i]->source, std::string(expected));
        }
    }
}

int byte_value(const text_word& word, int line, std::string_view expected) {
    // The test also protects std::stoi, which would throw its own exceptions for an empty or too
    // large number. A quoted "12" is refused although its digits would pass.
    if (word.quoted || !is_byte_text(word.value)) {
        refuse(line, word.source, std::string(expected));
    }
    return std::stoi(word.value);
}

void record_cursor::read_heading(const std::string& heading) {
    const std::string expected = "the heading \"" + heading + "\"";
    const text_line& line = next(expected);
    // Compares the trimmed source, so a comment after the heading or blanks around it do no harm,
    // but the blanks between its words must match exactly.
    if (line.source != heading) {
        refuse(line.number, "\"" + line.source + "\"", expected);
    }
}

const text_line& record_cursor::next(const std::string& expected) {
    std::optional<text_line> line = lines_.next();
    if (!line) {
        refuse(last_number_ == 0 ? 1 : last_number_, "the end of the text", expected);
    }
    current_ = std::move(*line);
    last_number_ = current_.number;
    // A marker line carries neither words nor a fault, so without this test it would reach the
    // caller as an empty record.
    if (current_.conflict_marker) {
        refuse(current_.number, current_.source, expected,
               "this is a git conflict marker: the file holds both sides of a merge that is not "
               "settled");
    }
    if (current_.fault) {
        throw text_fault(*current_.fault);
    }
    return current_;
}

void record_cursor::expect_end(const std::string& last) {
    if (const std::optional<text_line> line = lines_.next()) {
        // Marker lines and unreadable lines have no words, so for them the whole line is quoted
        // instead of its first word.
        refuse(line->number, line->words.empty() ? line->source : line->words.front().source,
               "the end of the text after " + last,
               line->conflict_marker ? "this is a git conflict marker: the file holds both "
                                       "sides of a merge that is not settled"
                                     : "");
    }
}

// Throws no text_fault: an unreadable line before any words ends the search with an empty result
// that carries its number. Conflict markers are not looked for here, so "<<<<<<< HEAD" comes back
// as a line of two words.
text_line text_heading(const std::string& text) {
    std::size_t start = first_line_start(text);
    int number = 1;
    while (start < text.size()) {
        const line_span span = line_from(text, start);
        try {
            text_line line = line_reader(text.substr(start, span.end - start), number).read();
            if (!line.words.empty()) {
                return line;
            }
        } catch (const text_fault&) {
            return text_line{number, "", {}, std::nullopt, false};
        }
        start = span.next;
        ++number;
    }
    return text_line{number, "", {}, std::nullopt, false};
}
