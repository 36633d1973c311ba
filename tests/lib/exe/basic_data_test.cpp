/*
 * Converts the raw blocks of six mines and 27 enemy groups into tables and back, and reads the
 * same blocks from default files. The sample file holds 36 mine bytes followed by 24 income bytes,
 * so a mine's six bytes and its income come from two separate blocks and meet in one table entry.
 * Group entries combine a fixed label with 20 bytes from the block. The file readers are checked
 * for three outcomes: a value, io_error for a file that ends early, and an empty result for one
 * that cannot be opened.
 */
#include "lib/exe/basic_data.h"

#include <gtest/gtest.h>

#include "lib/exe/basic_reader.h"
#include "lib/io/io_error.h"
#include "support/exe_fixture.h"

namespace {

TEST(labelled_enemy_groups, have_the_labels_of_the_list_and_zero_data) {
    const enemy_group_table groups = labelled_enemy_groups();
    EXPECT_EQ(groups[1].label, "P3 - Castren");
    EXPECT_EQ(groups[12].label, "L11 &  L12 - Nimbrel");
    for (const int unknown : {5, 6, 26, 27}) {
        EXPECT_EQ(groups[unknown].label, "??? - UNKNOWN");
    }
    EXPECT_EQ(groups[17].label, "F8, F9, G8 & G9 - Elvarre");
    for (const auto& group : groups) {
        EXPECT_EQ(group.data, (std::array<std::uint8_t, 20>{}));
    }
}

TEST(basic_blocks, round_trip_every_byte_and_income) {
    const auto file = sample_mine_defaults();
    const std::vector<std::uint8_t> mine_bytes(file.begin(), file.begin() + 36);
    const std::vector<std::uint8_t> income_bytes(file.begin() + 36, file.end());
    const mine_table mines = mines_from_blocks(mine_bytes, income_bytes);
    for (int m = 1; m <= mine_count; ++m) {
        const auto& mine = mines[m];
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>({m, 10 + m, 20 + m, 30 + m, m, 50 + m}));
        EXPECT_EQ(mine.income, sample_income_texts[static_cast<std::size_t>(m - 1)]);
    }
    EXPECT_EQ(mine_block_bytes(mines), mine_bytes);
    EXPECT_EQ(income_block_bytes(mines), income_bytes);

    const auto group_bytes = numbered_groups(540);
    const enemy_group_table groups = groups_from_block(group_bytes);
    EXPECT_EQ(groups[14].label, "I8 - Sam Site");
    // Groups count from 1 and the block from 0, so group 14 starts at 13 * 20 = 260 and its data
    // byte 5 is block byte 265.
    EXPECT_EQ(groups[14].data[5], group_bytes[13 * 20 + 5]);
    EXPECT_EQ(enemy_block_bytes(groups), group_bytes);
}

TEST(basic_blocks, write_a_mine_never_read_as_255_and_refuse_an_income_beyond_32_bits) {
    mine_table mines;
    for (auto& mine : mines) {
        mine = unread_mine;
    }
    EXPECT_EQ(mine_block_bytes(mines), std::vector<std::uint8_t>(36, 255));
    EXPECT_EQ(income_block_bytes(mines), std::vector<std::uint8_t>(24, 0));
    // One above the largest signed 32-bit value, 2147483647; a single such income leaves the whole
    // block without a result.
    mines[6].income = "2147483648";
    EXPECT_FALSE(income_block_bytes(mines).has_value());
}

TEST(default_files, are_read_from_their_first_bytes_only) {
    temp_dir dir;
    auto mine_file = sample_mine_defaults();
    mine_file.push_back(0xEE);
    const auto groups = numbered_groups(541);
    const auto mines = read_default_mines(dir.write("tlx_mine.dat", mine_file));
    const auto enemy_groups = read_default_groups(dir.write("tlx_basic.dat", groups));
    ASSERT_TRUE(mines && enemy_groups);
    EXPECT_EQ((*mines)[6].income, "7");
    EXPECT_EQ((*mines)[2].income, "10000");
    EXPECT_EQ((*enemy_groups)[1].data[0], groups[0]);
    // The last byte used is 26 * 20 + 19 = 539; the 541st byte, at index 540, is left over.
    EXPECT_EQ((*enemy_groups)[27].data[19], groups[539]);
    EXPECT_EQ((*enemy_groups)[14].data[5], groups[13 * 20 + 5]);
    EXPECT_EQ((*enemy_groups)[27].label, "??? - UNKNOWN");
}

TEST(default_files, that_end_early_raise_io_error) {
    temp_dir dir;
    auto short_mines = sample_mine_defaults();
    short_mines.pop_back();
    EXPECT_THROW(read_default_mines(dir.write("short_mine.dat", short_mines)), io_error);
    EXPECT_THROW(read_default_groups(dir.write("short_basic.dat", numbered_groups(539))), io_error);
    EXPECT_THROW(read_default_groups(dir.write("empty.dat", {})), io_error);
}

TEST(default_files, that_cannot_be_opened_give_nothing) {
    temp_dir dir;
    EXPECT_FALSE(read_default_mines(dir.path("missing.dat")).has_value());
    // A folder counts as a file that cannot be opened, unlike the empty file above, which opens
    // and then ends too early.
    EXPECT_FALSE(read_default_groups(dir.dir()).has_value());
}

}  // namespace
