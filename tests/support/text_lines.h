#pragma once

#include <string>

// The text with its line `number` (1-based) replaced.
inline std::string with_line(std::string text, int number, const std::string& line) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) {
        start = text.find('\n', start) + 1;
    }
    return text.replace(start, text.find('\n', start) - start, line);
}
