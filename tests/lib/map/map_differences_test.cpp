/*
 * Compares two sector tables that differ in a few chosen fields, and checks both the changed
 * fields, turned into lines of text, and the list of changed sectors.
 */
#include <gtest/gtest.h>

#include "lib/map/map_differences.h"
#include "support/map_fixture.h"

namespace {

std::vector<std::string> lines_of(const std::vector<field_difference>& differences) {
    std::vector<std::string> lines;
    for (const auto& difference : differences) {
        lines.push_back(difference_line(difference));
    }
    return lines;
}

TEST(map_differences, names_each_changed_field_of_each_sector_in_the_text_form_s_words) {
    const sector_table before = sectors_of(chosen_map());
    sector_table after = before;
    EXPECT_TRUE(map_differences(before, after).empty());
    EXPECT_TRUE(changed_sectors(before, after).empty());

    // With 16 sectors to a row, C3 is 2 * 16 + 3 = 35.
    after[35].way_east = 1;  // C3: to Road
    after[35].red_shirts = static_cast<std::uint8_t>(before[35].red_shirts + 1);
    after[1].sector_type = 200;  // A1: a value that names no type
    after[256].extra = 5;        // P16: the byte the editor does not show
    // The lines follow the sector numbers, not the order of the changes above, and a value without
    // a name appears as its number.
    const std::vector<std::string> expected = {
        "A1 type: \"Swamp\" -> 200",
        "C3 east: \"Tunnel\" -> \"Road\"",
        "C3 red: 105 -> 106",
        "P16 extra: 0 -> 5",
    };
    EXPECT_EQ(lines_of(map_differences(before, after)), expected);
    // Sector 35 has two changed fields but is listed once.
    EXPECT_EQ(changed_sectors(before, after), std::vector<int>({1, 35, 256}));
}

}  // namespace
