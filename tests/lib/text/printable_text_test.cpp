/*
 * Checks how text from outside is made fit to show in a message or terminal. Control characters
 * become a visible \xNN with two upper-case hex digits, while other bytes pass unchanged, and long
 * texts are cut to an excerpt that tells their full length.
 */
#include "lib/text/printable_text.h"

#include <gtest/gtest.h>

namespace {

TEST(printable_text, escapes_every_control_character_and_nothing_else) {
    // The text is a std::string built with a length where it holds a NUL, because a plain literal
    // would end there. Some literals are split before "2J" because the 2 would otherwise be read
    // as another digit of the hex escape.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text", "/maps/a=b.bin", "/maps/a=b.bin"},
        {"a path with a backslash", "D:\\maps\\my.bin", "D:\\maps\\my.bin"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"line breaks and a tab", "a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
        {"the clipboard set by OSC 52", "\x1b]52;c;aGk=\x07", "\\x1B]52;c;aGk=\\x07"},
        {"a cleared screen", "\x1b[2J\x1b[H", "\\x1B[2J\\x1B[H"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"UTF-8 letters", "K\xc3\xa4rte \xc4\x81 \xe2\x82\xac",
         "K\xc3\xa4rte \xc4\x81 \xe2\x82\xac"},
        {"the C1 CSI in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"},
        {"the C1 CSI as a byte alone",
         "\x9b"
         "2J",
         "\\x9B2J"},
        {"a letter of an 8-bit character set", "M\xe4ps", "M\xe4ps"},
        {"an overlong form of NUL", "\xc0\x80", "\xc0\\x80"},
        {"a character cut short at the end", "a\xe2\x82", "a\xe2\\x82"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printable_text(c.text), c.shown) << c.what;
    }
}

TEST(text_excerpt, cuts_a_long_text_to_its_start_with_its_length) {
    EXPECT_EQ(text_excerpt(std::string(60, 'x')), std::string(60, 'x'));
    // The cut is at 40 bytes of the raw text, before escaping: below, the 4 bytes of the escape
    // sequence leave room for 36 x.
    EXPECT_EQ(text_excerpt(std::string(2'000'000, 'x')),
              std::string(40, 'x') + "... (2000000 bytes)");
    // Escaped as well: an escape sequence early in a long text does not reach a terminal.
    EXPECT_EQ(text_excerpt("\x1b[2J" + std::string(100, 'x')),
              "\\x1B[2J" + std::string(36, 'x') + "... (104 bytes)");
    // A two-byte letter across the cut is left out whole, not split.
    const std::string letters = std::string(39, 'x') + "\xc3\xa4" + std::string(30, 'y');
    // The letter fills bytes 40 and 41, so the cut moves back to 39. The length still counts
    // everything: 39 + 2 + 30 = 71.
    EXPECT_EQ(text_excerpt(letters), std::string(39, 'x') + "... (71 bytes)");
}

}  // namespace
