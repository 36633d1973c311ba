// The bounded reader of the text forms, and what a message or a terminal shows of a file's
// bytes, on any bytes. A source is a text exactly when the first line with words of its head
// is a heading; its text is then all of it, and its form's reader takes it or refuses it at a
// line. Whatever the bytes, their printable form holds no control character and an excerpt
// stays short.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lib/exe/basic_text.h"
#include "lib/io/byte_source.h"
#include "lib/kind/data_text.h"
#include "lib/map/map_text.h"
#include "lib/text/printable_text.h"
#include "lib/text/text_records.h"

namespace {

// No C0 control, no DEL, no C1 control as a UTF-8 character or a byte of its own.
void check_printable(const std::string& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        const auto before = i == 0 ? 0u : static_cast<unsigned char>(shown[i - 1]);
        const bool c1_byte = byte >= 0x80 && byte <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || (c1_byte && (before == 0xC2 || before < 0x80))) {
            std::abort();
        }
    }
}

template <typename T>
void check_refusal(const text_result<T>& result) {
    if (!result.value) {
        if (result.error.line < 1) {
            std::abort();
        }
        check_printable(result.error.message());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    memory_source source(std::span<const std::uint8_t>(data, size));
    const auto text = read_bounded_text(source);
    if (source.position() != 0) {
        std::abort();
    }
    const std::string heading =
        text_heading(whole.substr(0, static_cast<std::size_t>(text_head_size))).source;
    const bool named = heading == map_text_heading || heading == basic_text_heading;
    if (text.has_value() != named) {
        std::abort();
    }
    if (text) {
        const bool fits = text->size <= largest_text(text->form);
        if (text->size != static_cast<std::int64_t>(size) || text->text.has_value() != fits ||
            (text->text && *text->text != whole)) {
            std::abort();
        }
        if (text->text && text->form == text_form::map_data) {
            check_refusal(read_map_data_text(*text->text));
        } else if (text->text) {
            check_refusal(read_basic_data_text(*text->text));
        }
    }
    check_printable(printable_text(whole));
    const std::string excerpt = text_excerpt(whole);
    check_printable(excerpt);
    // Forty bytes, each at most four characters escaped, and the length.
    if (excerpt.size() > 60 * 4 + 30) {
        std::abort();
    }
    return 0;
}
