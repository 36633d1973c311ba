/*
 * Compares two settings field by field and checks the printed lines, which come out with the mines
 * first and the groups after them.
 */
#include <gtest/gtest.h>

#include "lib/exe/basic_differences.h"
#include "support/basic_fixture.h"

namespace {

TEST(basic_differences, names_each_changed_field_of_the_mines_and_groups) {
    const basic_settings before = sample_settings();
    basic_settings after = before;
    EXPECT_TRUE(basic_differences(before, after).empty());

    after.mines[2].income = "-5";
    after.mines[3].town = 8;              // Wyck
    // Only the column changes, yet three lines follow: E4 is row 5, column 4, and off the map the
    // sector gives way to both numbers.
    after.mines[4].column = 40;           // off the map: written as column= and row=
    after.enemy_groups[7].data[4] = 20;   // attack
    // Index 12 is the third of the bytes 10 to 19.
    after.enemy_groups[27].data[12] = 9;  // a carried byte
    std::vector<std::string> lines;
    for (const auto& difference : basic_differences(before, after)) {
        lines.push_back(difference_line(difference));
    }
    const std::vector<std::string> expected = {
        "mine 2 income: 1000 -> -5",
        "mine 3 town: \"Ketta\" -> \"Wyck\"",
        "mine 4 sector: E4 -> (none)",
        "mine 4 column: (none) -> 40",
        "mine 4 row: (none) -> 5",
        "group 7 \"K4 - Lusk\" attack: 0 -> 20",
        "group 27 \"??? - UNKNOWN\" bytes10_19: 0,0,0,0,0,0,0,0,0,0 -> 0,0,9,0,0,0,0,0,0,0",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
