/*
 * Cuts, checks and compares short texts one byte at a time, with no state kept between calls. For
 * split_text, segments_of breaks the text at the delimiter, and the mode then picks the first or
 * last segment or has joined put a run of them together again. directory_of builds on split_text,
 * while file_name_of searches for the last separator itself.
 */
#include "lib/text/text_helpers.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> segments_of(const std::string& text, char delimiter) {
    // Starting with one empty segment means even "" yields a segment, so front() and back() in
    // split_text are valid. "a,,b" cut at ',' gives "a", "" and "b".
    std::vector<std::string> segments(1);
    for (const char c : text) {
        if (c == delimiter) {
            segments.emplace_back();
        } else {
            segments.back() += c;
        }
    }
    return segments;
}

std::string joined(const std::vector<std::string>& segments, std::size_t first, std::size_t last) {
    std::string result;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            result += path_separator;
        }
        result += segments[i];
    }
    return result;
}

}  // namespace

std::string split_text(const std::string& text, int mode, char delimiter) {
    const auto segments = segments_of(text, delimiter);
    const std::size_t count = segments.size();
    switch (mode) {
        // A count of 1 means the delimiter does not occur: this mode and after_first then give "",
        // while after_last and before_first give the whole text.
        case up_to_last:
            return count == 1 ? std::string() : joined(segments, 0, count - 1);
        case after_first:
            return count == 1 ? std::string() : joined(segments, 1, count);
        case after_last:
            return segments.back();
        case before_first:
            return segments.front();
        default:
            return {};
    }
}

std::string directory_of(const std::string& path) {
    return split_text(path, up_to_last, path_separator) + path_separator;
}

std::string file_name_of(const std::string& path) {
    const std::size_t separator = path.find_last_of(path_separator);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool is_byte_text(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Stays small however long the text: once above 255 the answer is known.
        value = std::min(value * 10 + (c - '0'), 256);
    }
    return value <= 255;
}

std::string force_extension(const std::string& name, const std::string& extension) {
    // The size test must come first: for a shorter name the subtraction would wrap around.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        return name;
    }
    return name + "." + extension;
}

std::string decimal_text(long long value) {
    return std::to_string(value);
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_text_ignoring_case(const std::string& a, const std::string& b) {
    // std::equal reads b for the length of a, so the sizes must be compared first.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}
