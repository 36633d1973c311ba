#include "lib/exe/basic_data.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "editor/state/editor_state.h"
#include "lib/io/io_error.h"
#include "support/exe_fixture.h"

namespace {

// A tlx_mine.dat: mine m has the bytes m, 10+m, 20+m, 30+m, m (its town), 50+m; the incomes
// are given as four bytes each.
std::vector<std::uint8_t> mine_defaults(const std::vector<std::vector<std::uint8_t>>& incomes) {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t m = 1; m <= 6; ++m) {
        bytes.insert(bytes.end(),
                     {m, static_cast<std::uint8_t>(10 + m), static_cast<std::uint8_t>(20 + m),
                      static_cast<std::uint8_t>(30 + m), m, static_cast<std::uint8_t>(50 + m)});
    }
    for (const auto& income : incomes) {
        bytes.insert(bytes.end(), income.begin(), income.end());
    }
    return bytes;
}

const std::vector<std::vector<std::uint8_t>> sample_incomes = {
    {0xFF, 0xFF, 0xFF, 0xFF}, {0x10, 0x27, 0x00, 0x00}, {0, 0, 0, 0},
    {0xFF, 0xFF, 0xFF, 0x7F}, {0x00, 0x00, 0x00, 0x80}, {7, 0, 0, 0},
};
const std::vector<std::string> sample_income_texts = {"-1",         "10000",       "0",
                                                      "2147483647", "-2147483648", "7"};

std::vector<std::uint8_t> numbered_groups(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST(init_enemy_groups, sets_the_labels_and_zeroes_the_data) {
    state = editor_state{};
    state.enemy_groups[9].data[4] = 99;
    init_enemy_groups();
    EXPECT_EQ(state.enemy_groups[1].label, "P3 - Castren");
    EXPECT_EQ(state.enemy_groups[12].label, "L11 &  L12 - Nimbrel");
    EXPECT_EQ(state.enemy_groups[27].label, "??? - UNKNOWN");
    for (const int unknown : {5, 6, 26, 27}) {
        EXPECT_EQ(state.enemy_groups[unknown].label, "??? - UNKNOWN");
    }
    EXPECT_EQ(state.enemy_groups[17].label, "F8, F9, G8 & G9 - Elvarre");
    for (const auto& group : state.enemy_groups) {
        EXPECT_EQ(group.data, (std::array<std::uint8_t, 20>{}));
    }
}

TEST(init_towns_and_mines, fills_the_towns_and_reads_the_default_mines) {
    temp_dir dir;
    start_editor_state(dir);
    dir.write("tlx_mine.dat", mine_defaults(sample_incomes));
    ASSERT_TRUE(init_towns_and_mines());
    EXPECT_EQ(state.towns[0], "No Town");
    EXPECT_EQ(state.towns[11], "Castren");
    EXPECT_EQ(state.towns[12], "Yaloth");
    for (int m = 1; m <= 6; ++m) {
        const auto& mine = state.mines[m];
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>({m, 10 + m, 20 + m, 30 + m, m, 50 + m}));
        EXPECT_EQ(mine.income, sample_income_texts[static_cast<std::size_t>(m - 1)]);
    }
}

TEST(init_towns_and_mines, without_the_mine_file_leaves_every_mine_unread) {
    temp_dir dir;
    start_editor_state(dir);
    EXPECT_FALSE(init_towns_and_mines());
    EXPECT_EQ(state.towns[1], "Pellin");
    for (const auto& mine : state.mines) {
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>(6, -1));
        EXPECT_EQ(mine.income, "0");
    }
}

TEST(default_files, are_read_from_their_first_bytes_only) {
    temp_dir dir;
    start_editor_state(dir);
    auto mines = mine_defaults(sample_incomes);
    mines.push_back(0xEE);
    auto groups = numbered_groups(541);
    ASSERT_TRUE(read_mine_defaults(dir.write("tlx_mine.dat", mines)));
    ASSERT_TRUE(read_enemy_defaults(dir.write("tlx_basic.dat", groups)));
    EXPECT_EQ(state.mines[6].income, "7");
    EXPECT_EQ(state.enemy_groups[1].data[0], groups[0]);
    EXPECT_EQ(state.enemy_groups[27].data[19], groups[539]);
    EXPECT_EQ(state.enemy_groups[14].data[5], groups[13 * 20 + 5]);
}

TEST(default_files, that_end_early_leave_the_tables_as_they_were) {
    temp_dir dir;
    start_editor_state(dir);
    init_enemy_groups();
    ASSERT_TRUE(read_mine_defaults(dir.write("tlx_mine.dat", mine_defaults(sample_incomes))));
    ASSERT_TRUE(read_enemy_defaults(dir.write("tlx_basic.dat", numbered_groups(540))));
    const auto mines_before = state.mines;
    const auto groups_before = state.enemy_groups;

    auto short_mines = mine_defaults(sample_incomes);
    short_mines.pop_back();
    std::fill(short_mines.begin(), short_mines.end(), 0x42);
    EXPECT_THROW(read_mine_defaults(dir.write("short_mine.dat", short_mines)), io_error);
    EXPECT_THROW(
        read_enemy_defaults(dir.write("short_basic.dat", std::vector<std::uint8_t>(539, 0x42))),
        io_error);
    EXPECT_THROW(read_enemy_defaults(dir.write("empty.dat", {})), io_error);
    EXPECT_EQ(state.mines, mines_before);
    EXPECT_EQ(state.enemy_groups, groups_before);
}

TEST(default_files, that_cannot_be_opened_give_false_and_change_nothing) {
    temp_dir dir;
    start_editor_state(dir);
    init_enemy_groups();
    init_towns_and_mines();
    const auto mines_before = state.mines;
    const auto groups_before = state.enemy_groups;
    EXPECT_FALSE(read_mine_defaults(dir.path("missing.dat")));
    EXPECT_FALSE(read_enemy_defaults(dir.dir()));
    EXPECT_FALSE(load_basic_defaults()) << "tlx_mine.dat is missing";
    dir.write("tlx_basic.dat", numbered_groups(540));
    EXPECT_FALSE(load_basic_defaults()) << "tlx_basic.dat is not read without tlx_mine.dat";
    EXPECT_EQ(state.mines, mines_before);
    EXPECT_EQ(state.enemy_groups, groups_before);

    dir.write("tlx_mine.dat", mine_defaults(sample_incomes));
    std::filesystem::remove(dir.path("tlx_basic.dat"));
    EXPECT_FALSE(load_basic_defaults());
    EXPECT_EQ(state.mines[2].income, "10000") << "the mines are already read then";
    EXPECT_EQ(state.enemy_groups, groups_before);

    dir.write("tlx_basic.dat", numbered_groups(540));
    EXPECT_TRUE(load_basic_defaults());
    EXPECT_EQ(state.enemy_groups[27].data[19], numbered_groups(540)[539]);
}

}  // namespace
