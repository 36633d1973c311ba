/*
 * Turns a text source into titled lists of lines and offers the parsers that take those lines
 * apart. read_source stores the file name and line number with the text of each line, so
 * number_at, sector_at_line or a caller elsewhere can still name the exact place through fail_at
 * after the file is closed. Problems are raised as source_error, which ends the reading.
 */
#include "source_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "lib/grid/sector_grid.h"

namespace {

// The carriage return is cut as well, since read_source opens files in binary mode and getline
// leaves it on Windows line ends.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

const std::vector<source_line>& source_file::section(const std::string& title) const {
    const auto found = sections.find(title);
    if (found == sections.end()) {
        throw source_error(name + ": the section [" + title + "] is missing");
    }
    return found->second;
}

source_file read_source(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw source_error(path.string() + ": cannot be read");
    }
    source_file file;
    file.name = path.filename().string();
    // Stays valid while later headings add sections, because std::map does not move its elements.
    std::vector<source_line>* current = nullptr;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const std::string line = trimmed(text);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // A heading alone makes an empty section, which section() accepts; a repeated title
            // goes on with the same list.
            current = &file.sections[line.substr(1, line.size() - 2)];
            continue;
        }
        const source_line here{file.name, number, line};
        if (current == nullptr) {
            fail_at(here, "this line stands before any [section]");
        }
        current->push_back(here);
    }
    return file;
}

void fail_at(const source_line& line, const std::string& what) {
    throw source_error(line.file + ":" + std::to_string(line.number) + ": " + what);
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

std::string text_after_words(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    // Each round leaves `at` on the blank behind a word, or returns early when the text ends
    // there.
    for (std::size_t word = 0; word < count; ++word) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) {
            return "";
        }
        at = text.find_first_of(" \t", at);
        if (at == std::string::npos) {
            return "";
        }
    }
    return trimmed(text.substr(at));
}

long long number_at(const source_line& line, const std::string& word, long long low,
                    long long high) {
    long long value = 0;
    const auto* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // Testing `stop` refuses "12x", which from_chars would read as 12; a value beyond long long
    // fails here too.
    if (error != std::errc() || stop != end) {
        fail_at(line, "\"" + word + "\" is not a whole number");
    }
    if (value < low || value > high) {
        fail_at(line,
                word + " lies outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

int sector_at_line(const source_line& line, const std::string& word) {
    for (int index = 1; index <= sector_count; ++index) {
        if (sector_name(index) == word) {
            return index;
        }
    }
    fail_at(line, "\"" + word + "\" is no sector (A1 to P16)");
}
