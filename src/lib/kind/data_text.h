#pragma once

#include <cstdint>
#include <optional>
#include <string>

class byte_source;

// The two readable text forms that export writes, told by their heading: "map data" or
// "basic data" as the first line that holds words.
enum class text_form { map_data, basic_data };

// A text's heading is looked for in its first 64 KiB: comments and blank lines before it may
// fill that many, and no more of a large file of another kind is read to find that it is none.
inline constexpr std::int64_t text_head_size = std::int64_t{64} << 10;

// The form the source's heading names, from its first bytes alone; nothing when it names
// neither. The source is left at its start.
std::optional<text_form> text_form_of(byte_source& source);

// The largest text of the form that is read (largest_map_text, largest_basic_text), and what
// it is called in a message ("map data text").
std::int64_t largest_text(text_form form);
const char* text_form_name(text_form form);

// A text of one of the forms, read whole only when it is no larger than its form's largest.
struct bounded_text {
    text_form form = text_form::map_data;
    std::int64_t size = 0;            // the source's size
    std::optional<std::string> text;  // nothing when the text is too large: nothing more is read
};

// The source's text when its heading names a form: nothing for any other source, after its
// first bytes. A text above its form's largest is given without its text, so the caller says
// how large it is (too_large_text); memory and time stay within the largest, whatever the
// source's size. The source is left at its start.
std::optional<bounded_text> read_bounded_text(byte_source& source);

// "a map data text of 2000000 bytes, more than the largest one read (1048576 bytes)".
std::string too_large_text(const bounded_text& text);
