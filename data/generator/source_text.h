#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lib/io/hmk_error.h"

// The readable sources of the default files: plain text in sections headed "[name]". Lines
// that begin with "#" are comments; blank lines are skipped.

struct source_line {
    std::string file;
    int number = 0;
    std::string text;
};

struct source_file {
    std::string name;
    std::map<std::string, std::vector<source_line>> sections;

    // The lines of a section; a missing section is an error in the source.
    const std::vector<source_line>& section(const std::string& title) const;
};

// Throws source_error when the file cannot be read or a line stands before any section.
source_file read_source(const std::filesystem::path& path);

// A mistake in a source file, named by file and line so that it can be mended there.
class source_error : public hmk_error {
  public:
    using hmk_error::hmk_error;
};
[[noreturn]] void fail_at(const source_line& line, const std::string& what);

// The blank-separated words of a line.
std::vector<std::string> words_of(const std::string& text);
// The text after the first `count` words, without its surrounding blanks.
std::string text_after_words(const std::string& text, std::size_t count);
// A whole decimal number within [low, high].
long long number_at(const source_line& line, const std::string& word, long long low,
                    long long high);
// A sector name, A1 to P16, as its index 1..256.
int sector_at_line(const source_line& line, const std::string& word);
