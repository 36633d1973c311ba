/*
 * Checks the small string helpers: splitting at a delimiter, taking the directory of a path,
 * recognising a byte written in decimal and adding a file extension. Splitting is run as a table
 * of parameters, one test for each row, and the others loop over cases or check them directly.
 * Expected paths are written with backslashes and converted to the platform's separator before the
 * comparison.
 */
#include "lib/text/text_helpers.h"

#include <gtest/gtest.h>

namespace {

// Expected texts are written with "\" where the helper joins with the path separator.
std::string joined(std::string text) {
    // With '/' as the separator, "a\b" becomes "a/b"; with a backslash the text stays as it is.
    for (char& c : text) {
        if (c == '\\') {
            c = path_separator;
        }
    }
    return text;
}

// The mode is a plain int so that the table can also hold values that name no mode, such as 4 and
// -1, which give an empty text.
struct split_case {
    std::string text;
    int mode;
    char delimiter;
    std::string expected;
};

class split_text_cases : public testing::TestWithParam<split_case> {};

// Parts that are joined again get the path separator, not the delimiter: "a:b:c" up to the last
// ':' gives a and b with the separator between them. Without a delimiter in the text, up_to_last
// and after_first give nothing, while after_last and before_first give the whole text.
TEST_P(split_text_cases, gives_the_documented_part) {
    const auto& c = GetParam();
    EXPECT_EQ(split_text(c.text, c.mode, c.delimiter), joined(c.expected))
        << c.text << " mode " << c.mode;
}

constexpr char sep = path_separator;

INSTANTIATE_TEST_SUITE_P(
    all_modes, split_text_cases,
    testing::Values(
        split_case{"a:b:c", up_to_last, ':', "a\\b"}, split_case{"a:b:c", after_first, ':', "b\\c"},
        split_case{"a:b:c", after_last, ':', "c"}, split_case{"a:b:c", before_first, ':', "a"},
        split_case{"key=a=b", after_first, '=', "a\\b"},
        split_case{"key=a=b", before_first, '=', "key"}, split_case{"abc", up_to_last, ':', ""},
        split_case{"abc", after_first, ':', ""}, split_case{"abc", after_last, ':', "abc"},
        split_case{"abc", before_first, ':', "abc"},
        // Ending with the delimiter: nothing after it, and the rest joined.
        split_case{"a:b:", after_last, ':', ""}, split_case{"a:b:", up_to_last, ':', "a\\b"},
        // The delimiter only at the start.
        split_case{":abc", up_to_last, ':', ""}, split_case{":abc", after_first, ':', "abc"},
        split_case{"", up_to_last, ':', ""}, split_case{"", after_first, ':', ""},
        split_case{"", after_last, ':', ""}, split_case{"", before_first, ':', ""},
        split_case{"a:b", 4, ':', ""}, split_case{"a:b", -1, ':', ""},
        // Split at the separator itself, parts come back unchanged.
        split_case{std::string("x") + sep + "y" + sep + "z", up_to_last, sep, "x\\y"},
        split_case{std::string("x") + sep + "y" + sep + "z", after_first, sep, "y\\z"}));

// The result ends with the separator, and a name without one gives the separator alone.
TEST(directory_of, keeps_everything_before_the_last_separator) {
    EXPECT_EQ(directory_of(joined("\\games\\editor\\hmktlx")), joined("\\games\\editor\\"));
    EXPECT_EQ(directory_of("hmktlx"), std::string(1, path_separator));
    EXPECT_EQ(directory_of(""), std::string(1, path_separator));
}

// The value counts, not the number of digits, so leading zeros are accepted at any length tried
// here. The row of twenty nines is too large even for 64 bits and must be refused, not wrapped
// round into range.
TEST(is_byte_text, accepts_exactly_the_texts_0_to_255) {
    for (const char* text : {"0", "7", "255", "007", "0255", "000000000255"}) {
        EXPECT_TRUE(is_byte_text(text)) << text;
    }
    for (const char* text :
         {"", "-1", "+1", " 1", "1 ", "256", "1000", "99999999999999999999", "1.5", "a", "0x1"}) {
        EXPECT_FALSE(is_byte_text(text)) << '"' << text << '"';
    }
}

// The bare letters are compared, without the dot and with case: "mapbin" counts as ending with
// "bin", "map.BIN" does not. An empty extension ends any name, so nothing is added.
TEST(force_extension, appends_only_when_the_name_does_not_end_with_it) {
    const struct {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"map", "bin", "map.bin"},         {"plan", "bin", "plan.bin"}, {"b", "bin", "b.bin"},
        {"x.bin", "bin", "x.bin"},         {"mapbin", "bin", "mapbin"}, {"x.bin", "", "x.bin"},
        {"map.BIN", "bin", "map.BIN.bin"}, {"", "bin", ".bin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(force_extension(c.name, c.extension), c.expected) << c.name;
    }
}

}  // namespace
