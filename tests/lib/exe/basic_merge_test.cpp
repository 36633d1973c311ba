#include <gtest/gtest.h>

#include "lib/exe/basic_merge.h"
#include "support/basic_fixture.h"

namespace {

TEST(basic_merge, different_fields_of_a_mine_and_a_group_merge_and_the_same_one_conflicts) {
    const basic_settings base = sample_settings();
    basic_settings ours = base;
    basic_settings theirs = base;
    ours.mines[2].income = "5000";
    theirs.mines[2].town = 8;   // Wyck
    ours.mines[4].column = 40;  // moved off the map: column= and row=
    theirs.mines[4].income = "7";
    ours.enemy_groups[7].data[4] = 20;    // attack
    theirs.enemy_groups[7].data[12] = 9;  // a carried byte beside it
    ours.enemy_groups[9].data[5] = 1;     // black: both sides, apart
    theirs.enemy_groups[9].data[5] = 2;

    const auto result = merge_basic(base, ours, theirs);
    EXPECT_EQ(conflict_lines(result.conflicts),
              std::vector<std::string>({"group 9 \"" + base.enemy_groups[9].label +
                                        "\" black: base 0, ours 1, theirs 2"}));
    basic_settings expected = ours;
    expected.mines[2].town = 8;
    expected.mines[4].income = "7";
    expected.enemy_groups[7].data[12] = 9;
    EXPECT_TRUE(result.merged == expected);
}

TEST(basic_merge, fields_that_cannot_stand_together_keep_ours_whole_and_name_each_difference) {
    basic_settings base = sample_settings();
    base.mines[1].column = 40;  // off the map: column=40 row=2
    basic_settings ours = base;
    basic_settings theirs = base;
    ours.mines[1].row = 3;       // still off the map
    theirs.mines[1].column = 5;  // on the map again: sector=B5, no column= or row=
    // Merged key by key these give sector=B5 beside row=3, which no mine line can hold.
    const auto result = merge_basic(base, ours, theirs);
    EXPECT_EQ(conflict_lines(result.conflicts),
              std::vector<std::string>({
                  "mine 1 column: base 40, ours 40, theirs (none)",
                  "mine 1 row: base 2, ours 3, theirs (none)",
                  "mine 1 sector: base (none), ours (none), theirs B5",
              }));
    EXPECT_TRUE(result.merged.mines[1] == ours.mines[1]);
}

}  // namespace
