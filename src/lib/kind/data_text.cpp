/*
 * Recognises the two export texts by the heading in a source's first bytes and reads one whole
 * only after its size has passed the limit of its form. The heading is read first because that
 * limit depends on the form it names. Every read goes through start_of, so the checks can follow
 * one another on the same source.
 */
#include "lib/kind/data_text.h"

#include <algorithm>

#include "lib/exe/basic_text.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_text.h"
#include "lib/text/text_helpers.h"
#include "lib/text/text_records.h"

namespace {

// Up to `count` bytes from the source's start, which it is left at.
std::string start_of(byte_source& source, std::int64_t count) {
    source.seek(0);
    std::string bytes(static_cast<std::size_t>(std::min(source.size(), count)), '\0');
    // read_some may deliver fewer bytes than asked for; cutting to its count keeps the zero
    // filling out of the text.
    bytes.resize(source.read_some({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}));
    source.seek(0);
    return bytes;
}

}  // namespace

std::optional<text_form> text_form_of(byte_source& source) {
    const std::string heading = text_heading(start_of(source, text_head_size)).source;
    if (heading == map_text_heading) {
        return text_form::map_data;
    }
    if (heading == basic_text_heading) {
        return text_form::basic_data;
    }
    return std::nullopt;
}

std::int64_t largest_text(text_form form) {
    return form == text_form::map_data ? largest_map_text : largest_basic_text;
}

const char* text_form_name(text_form form) {
    return form == text_form::map_data ? "map data text" : "basic data text";
}

std::optional<bounded_text> read_bounded_text(byte_source& source) {
    const auto form = text_form_of(source);
    if (!form) {
        return std::nullopt;
    }
    bounded_text found{*form, source.size(), std::nullopt};
    // A text of exactly the largest size is still read.
    if (found.size <= largest_text(*form)) {
        found.text = start_of(source, found.size);
    }
    return found;
}

std::string too_large_text(const bounded_text& text) {
    return std::string("a ") + text_form_name(text.form) + " of " + decimal_text(text.size) +
           " bytes, more than the largest one read (" + decimal_text(largest_text(text.form)) +
           " bytes)";
}
