/*
 * Checks how text files are read under a size limit. The tests build sources from a given start
 * and a size, and hand them to read_bounded_text. It yields nothing for a source without a
 * heading, and otherwise the form and the size, with the content only if the size is within the
 * largest for that form. Counting the bytes read shows that an oversized file costs no more than
 * its head.
 */
#include "lib/kind/data_text.h"

#include <gtest/gtest.h>

#include "lib/exe/basic_text.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_text.h"
#include "support/large_source.h"

namespace {

// 2^30, or 1,073,741,824 bytes, the figure that the message in the last test spells out.
constexpr std::int64_t gigabyte = std::int64_t{1} << 30;

TEST(read_bounded_text, reads_a_text_whole_up_to_the_largest_of_its_form) {
    const struct {
        const char* what;
        std::string start;
        std::int64_t size;
        text_form form;
        bool read;
    } cases[] = {
        {"a map data text", "map data\n", 50'000, text_form::map_data, true},
        {"a map data text of the largest size", "map data\n", largest_map_text, text_form::map_data,
         true},
        {"a map data text one byte larger", "map data\n", largest_map_text + 1, text_form::map_data,
         false},
        {"a basic data text after a byte-order mark and comments",
         "\xEF\xBB\xBF# from the game\r\n\r\nbasic data\r\n", largest_basic_text,
         text_form::basic_data, true},
        {"a basic data text one byte larger", "basic data\n", largest_basic_text + 1,
         text_form::basic_data, false},
        {"a sparse gigabyte behind a heading", "map data\n", gigabyte, text_form::map_data, false},
    };
    for (const auto& c : cases) {
        large_source source(c.start, c.size);
        const auto text = read_bounded_text(source);
        ASSERT_TRUE(text.has_value()) << c.what;
        EXPECT_EQ(text->form, c.form) << c.what;
        EXPECT_EQ(text->size, c.size) << c.what;
        // The source is back at its start whether or not the content was read, so the next reader
        // gets it whole.
        EXPECT_EQ(source.position(), 0) << c.what;
        if (c.read) {
            ASSERT_TRUE(text->text.has_value()) << c.what;
            EXPECT_EQ(static_cast<std::int64_t>(text->text->size()), c.size) << c.what;
            // With position 0, rfind can match only at the very start, so this is a prefix check:
            // a byte-order mark and comments before the heading stay in the text.
            EXPECT_EQ(text->text->rfind(c.start, 0), 0u) << c.what;
        } else {
            EXPECT_FALSE(text->text.has_value()) << c.what;
            // Only the head where the heading stands: memory and time stay small.
            EXPECT_LE(source.bytes_read(), text_head_size) << c.what;
        }
    }
}

TEST(read_bounded_text, a_file_without_a_heading_is_no_text_after_its_first_bytes) {
    // The second start misses a heading by its last letter. The third has a true heading, but only
    // after a line of 70,000 bytes, beyond the head that may be read.
    for (const std::string& start : {std::string("hello\n"), std::string("map date\n"),
                                     std::string(70'000, '#') + "\nmap data\n"}) {
        large_source source(start, gigabyte);
        EXPECT_FALSE(read_bounded_text(source).has_value()) << start.substr(0, 20);
        EXPECT_LE(source.bytes_read(), text_head_size);
    }
}

TEST(read_bounded_text, a_text_too_large_is_named_with_its_size_and_the_largest) {
    large_source source("map data\n", gigabyte);
    EXPECT_EQ(too_large_text(*read_bounded_text(source)),
              "a map data text of 1073741824 bytes, more than the largest one read (1048576 "
              "bytes)");
}

}  // namespace
