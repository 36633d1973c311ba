#pragma once

#include <string>
#include <string_view>

// Text taken from a file, as a message or a terminal may show it: every control character as
// \xHH, byte by byte. A control character is a byte 0..31 or 127, or one of the C1 controls
// U+0080..U+009F (in UTF-8, or as a single byte that belongs to no UTF-8 character), which a
// terminal takes as the start of an escape sequence. So a NUL cannot cut a message short, a
// line break cannot forge a line, and no sequence of the file's (a title, the clipboard, a
// cleared screen) reaches the terminal. Every other byte stays as it is: UTF-8 text, and the
// letters of an 8-bit character set, show as they are.
std::string printable_text(std::string_view text);

// The same, cut to its start with its length when it is longer than a message line takes:
// "xxxxxxxx... (20000000 bytes)". A character is never cut in two.
std::string text_excerpt(std::string_view text);
