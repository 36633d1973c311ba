/*
 * Checks a three-way merge of maps: a base, ours and theirs go in, and a merged map with a list of
 * conflicts comes out. The table rows hold small functions that edit copies of one base, so each
 * row states both changes and the expected result as edits rather than as whole maps. The second
 * test covers fields that the two sides set to different values.
 */
#include <gtest/gtest.h>

#include "lib/map/map_merge.h"
#include "support/map_fixture.h"

namespace {

// Each row: what ours and theirs change of the chosen map, and what the merge must give.
struct merge_case {
    const char* what;
    // A lambda without captures converts to a plain function pointer, so a row cannot carry state
    // from one run to the next.
    void (*ours)(sector_table&);
    void (*theirs)(sector_table&);
    void (*expected)(sector_table&);  // applied to the base
};

const merge_case clean_cases[] = {
    {"different sectors", [](sector_table& m) { m[1].red_shirts = 7; },
     [](sector_table& m) { m[200].way_west = 3; },
     [](sector_table& m) {
         m[1].red_shirts = 7;
         m[200].way_west = 3;
     }},
    {"neighbouring sectors", [](sector_table& m) { m[35].way_east = 1; },
     [](sector_table& m) { m[36].way_west = 1; },
     [](sector_table& m) {
         // Sector 35 is C3 and 36 is C4, so these two fields describe one border from its two
         // sides; the merge still treats them as separate fields.
         m[35].way_east = 1;
         m[36].way_west = 1;
     }},
    {"different fields of one sector",
     [](sector_table& m) {
         m[35].way_east = 1;
         m[35].extra = 9;
     },
     [](sector_table& m) { m[35].sector_type = 4; },
     [](sector_table& m) {
         m[35].way_east = 1;
         m[35].extra = 9;
         m[35].sector_type = 4;
     }},
    {"the same field to the same value", [](sector_table& m) { m[35].black_shirts = 3; },
     [](sector_table& m) { m[35].black_shirts = 3; },
     [](sector_table& m) { m[35].black_shirts = 3; }},
    {"one side only", [](sector_table&) {}, [](sector_table& m) { m[256].sector_type = 250; },
     [](sector_table& m) { m[256].sector_type = 250; }},
};

TEST(map_merge, changes_that_touch_different_fields_merge_without_conflict) {
    const sector_table base = sectors_of(chosen_map());
    for (const merge_case& row : clean_cases) {
        sector_table ours = base;
        sector_table theirs = base;
        sector_table expected = base;
        row.ours(ours);
        row.theirs(theirs);
        row.expected(expected);
        const auto result = merge_maps(base, ours, theirs);
        EXPECT_TRUE(result.conflicts.empty()) << row.what;
        EXPECT_TRUE(result.merged == expected) << row.what;
        // Sides swapped, the same map.
        EXPECT_TRUE(merge_maps(base, theirs, ours).merged == expected) << row.what;
    }
}

TEST(map_merge, a_field_both_sides_set_apart_keeps_ours_and_is_named_with_all_three_values) {
    const sector_table base = sectors_of(chosen_map());
    sector_table ours = base;
    sector_table theirs = base;
    ours[35].way_east = 1;      // C3 east: Road
    theirs[35].way_east = 200;  // a value that names no type
    theirs[35].red_shirts = 1;  // merges beside the conflict
    ours[1].sector_type = 0;    // A1
    theirs[1].sector_type = 2;
    const auto result = merge_maps(base, ours, theirs);
    // A1 leads although its edit came last, so the list follows the sector numbers. 200 names no
    // type and therefore stands bare, without quotes.
    const std::vector<std::string> expected = {
        "A1 type: base \"Swamp\", ours \"Urban\", theirs \"Plains\"",
        "C3 east: base \"Tunnel\", ours \"Road\", theirs 200",
    };
    EXPECT_EQ(conflict_lines(result.conflicts), expected);
    EXPECT_EQ(result.merged[35].way_east, 1);
    EXPECT_EQ(result.merged[35].red_shirts, 1);
    // Ours is 0 here, a value like any other: a merge that took zero for unset would give theirs,
    // 2.
    EXPECT_EQ(result.merged[1].sector_type, 0);
}

}  // namespace
