#include "lib/text/printable_text.h"

#include <cstddef>
#include <cstdint>

#include "lib/text/text_helpers.h"

namespace {

constexpr std::uint32_t first_c1 = 0x80;
constexpr std::uint32_t last_c1 = 0x9F;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at `at` and its code point, or 0 when the bytes there are
// no well-formed character (a stray continuation byte, a sequence cut short, an overlong form,
// a surrogate, a code point above U+10FFFF).
std::size_t utf8_length(std::string_view text, std::size_t at, std::uint32_t& code_point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        code_point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        code_point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        code_point = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!is_continuation(byte)) {
            return 0;
        }
        code_point = code_point << 6 | (byte & 0x3Fu);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < smallest || surrogate || code_point > 0x10FFFF) {
        return 0;
    }
    return length;
}

void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

}  // namespace

std::string printable_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            append_escaped(out, byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out += text[at++];
            continue;
        }
        std::uint32_t code_point = 0;
        const std::size_t length = utf8_length(text, at, code_point);
        if (length == 0) {
            // A byte of another character set: only the C1 controls' bytes are escaped.
            if (byte >= first_c1 && byte <= last_c1) {
                append_escaped(out, byte);
            } else {
                out += text[at];
            }
            ++at;
            continue;
        }
        const bool control = code_point >= first_c1 && code_point <= last_c1;
        for (std::size_t i = 0; i < length; ++i) {
            if (control) {
                append_escaped(out, static_cast<unsigned char>(text[at + i]));
            } else {
                out += text[at + i];
            }
        }
        at += length;
    }
    return out;
}

std::string text_excerpt(std::string_view text) {
    constexpr std::size_t longest = 60;
    constexpr std::size_t kept = 40;
    if (text.size() <= longest) {
        return printable_text(text);
    }
    // A character is at most four bytes: the cut moves back over at most three of them.
    std::size_t cut = kept;
    while (cut > kept - 3 && is_continuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return printable_text(text.substr(0, cut)) + "... (" +
           decimal_text(static_cast<long long>(text.size())) + " bytes)";
}
