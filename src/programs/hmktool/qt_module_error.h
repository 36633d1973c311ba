#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

// How an entry point of hmktool's Qt module hands a failure back: its text, cut to the
// caller's buffer and ended there.
inline void put_module_error(const std::string& text, char* error, std::size_t error_size) {
    const std::size_t length = std::min(text.size(), error_size - 1);
    std::memcpy(error, text.data(), length);
    error[length] = '\0';
}
