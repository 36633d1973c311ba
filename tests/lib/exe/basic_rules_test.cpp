/*
 * Checks the text rules for sectors, towns and incomes, and the conversion of incomes between
 * decimal text and four stored bytes. The sector and town checks are paired with the functions
 * that parse the same text, so that a text accepted by the one gives a value from the other. The
 * income rule is narrower than the conversion: it refuses a minus sign, which the conversion takes
 * down to -2147483648.
 */
#include "lib/exe/basic_rules.h"

#include <gtest/gtest.h>

#include "lib/exe/income.h"
#include "lib/grid/sector_grid.h"

namespace {

TEST(is_sector_text, accepts_a_row_letter_and_a_column_of_the_grid) {
    const struct {
        const char* text;
        grid_place place;  // row, column
    } valid[] = {
        {"A9", {1, 9}},    {"a09", {1, 9}}, {"P16", {16, 16}},
        {"p10", {16, 10}}, {"A1", {1, 1}},  {"h01", {8, 1}},
    };
    for (const auto& c : valid) {
        EXPECT_TRUE(is_sector_text(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(parse_sector_name(c.text), c.place) << '"' << c.text << '"';
    }
    // Column 16 and row P are the last; a first digit may be a leading zero, but a third digit is
    // refused even when the number would fit, as in A016.
    for (const char* text : {"A0", "A00", "A17", "Q1", "A 9", "A", "", "@1", "A9 ", "A-1", "A016",
                             "91", "A1a", "q16"}) {
        EXPECT_FALSE(is_sector_text(text)) << '"' << text << '"';
        EXPECT_FALSE(parse_sector_name(text).has_value()) << '"' << text << '"';
    }
}

TEST(town_names, are_matched_whole_without_regard_to_letter_case) {
    const struct {
        const char* text;
        int index;  // -1: not a town
    } cases[] = {
        {"castren", 11},  {"Castren", 11}, {"CASTREN", 11}, {"No Town", 0},
        {"no town", 0},   {"yaloth", 12},  {"Pellin", 1},   {"Castren ", -1},
        {" Castren", -1}, {"", -1},        {"Castr", -1},   {"NoTown", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_town_name(c.text), c.index >= 0) << '"' << c.text << '"';
        // An index is looked up only for a text that is a town name; 0 is a valid index, that of
        // No Town.
        if (c.index >= 0) {
            EXPECT_EQ(town_index(c.text), c.index) << c.text;
        }
    }
}

TEST(is_income_text, admits_one_to_ten_digits_up_to_the_largest_stored_income) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0", true},          {"007", true},         {"2147483647", true},   {"0000000000", true},
        {"0999999999", true}, {"2147483648", false}, {"3999999999", false},  {"", false},
        {"-5", false},        {"4000000000", false}, {"10000000000", false}, {"1 000", false},
        {"+5", false},        {"12a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_income_text(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(income_conversion, round_trips_every_stored_number) {
    // The lowest byte comes first: 10 27 00 00 is 0x2710, which is 10000.
    const struct {
        income_bytes bytes;
        const char* text;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, "-1"},          {{0x10, 0x27, 0x00, 0x00}, "10000"},
        {{0x00, 0x00, 0x00, 0x00}, "0"},           {{0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
        {{0x00, 0x00, 0x00, 0x80}, "-2147483648"}, {{0x01, 0x02, 0x03, 0x04}, "67305985"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(income_from_bytes(c.bytes), c.text);
        EXPECT_EQ(income_to_bytes(c.text), c.bytes) << c.text;
    }
    // Stands apart from the table because leading zeros do not survive the way back: these bytes
    // read as 10000.
    EXPECT_EQ(income_to_bytes("0010000"), (income_bytes{0x10, 0x27, 0, 0}));
}

TEST(income_conversion, refuses_what_32_bits_cannot_hold) {
    for (const char* text : {"2147483648", "3999999999", "-2147483649", "99999999999999999999", "",
                             "-", "1 0", "+1", "0x10", "12a"}) {
        EXPECT_FALSE(income_to_bytes(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
