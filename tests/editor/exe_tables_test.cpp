// The documented operations that move the builds, mines and groups between the library and
// the editor state.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/state/editor_state.h"
#include "lib/io/io_error.h"
#include "support/exe_fixture.h"
#include "support/exe_state.h"
#include "support/unprivileged.h"

namespace {

TEST(version_tables, hold_every_number_of_the_five_builds_at_its_position) {
    temp_dir dir;
    start_editor_state(dir);
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto& version = state.versions[sheet.build];
        EXPECT_EQ(version.file_size, sheet.file_size);
        EXPECT_EQ(version.signature_offset, sheet.signature_offset);
        EXPECT_EQ(version.signature, release_signature_bytes());
        // A row holds three runs of ten entries, then the blocks: area 3 has its offset in the
        // executable at 3, its source offset at 13 and its length at 23. Entries count from 1 and
        // patch_areas from 0, and a build with fewer than ten areas must have 0 in the rest.
        const auto& row = state.version_offsets[sheet.build];
        EXPECT_EQ(row[31], sheet.mine_block);
        EXPECT_EQ(row[32], sheet.income_block);
        EXPECT_EQ(row[33], sheet.enemy_block);
        for (int entry = 1; entry <= 10; ++entry) {
            const auto at = static_cast<std::size_t>(entry - 1);
            const bool used = at < sheet.patch_areas.size();
            EXPECT_EQ(row[entry], used ? sheet.patch_areas[at].exe_offset : 0) << entry;
            EXPECT_EQ(row[10 + entry], used ? sheet.patch_areas[at].source_offset : 0) << entry;
            EXPECT_EQ(row[20 + entry], used ? sheet.patch_areas[at].length : 0) << entry;
        }
    }
    EXPECT_EQ(state.versions[3].label, "HMK v.1.02 DE");
}

// The build goes into state.version_index, not into a return value, so a failed detection has to
// overwrite the index left by the one before.
TEST(detect_version, sets_the_build_or_minus_one) {
    temp_dir dir;
    start_editor_state(dir);
    for (const auto& sheet : build_sheets()) {
        detect_version(make_executable(dir, sheet.build));
        EXPECT_EQ(state.version_index, sheet.build);
    }
    const auto longer = dir.path("longer.exe");
    make_sparse_file(longer, sheet_of(2).file_size + 1);
    patch_file(longer, sheet_of(2).signature_offset, release_signature_bytes());
    // Set to something other than -1 first, so that the -1 must come from this call; the 2 further
    // down does the same for the missing file.
    state.version_index = 7;
    detect_version(longer);
    EXPECT_EQ(state.version_index, -1);
    state.version_index = 2;
    detect_version(dir.path("missing.exe"));
    EXPECT_EQ(state.version_index, -1);
}

TEST(init_enemy_groups, sets_the_labels_and_zeroes_the_data) {
    // The state outlives a single test, so it is replaced here; the 99 then gives the zeroing
    // something to remove.
    state = editor_state{};
    state.enemy_groups[9].data[4] = 99;
    init_enemy_groups();
    EXPECT_EQ(state.enemy_groups[1].label, "P3 - Castren");
    EXPECT_EQ(state.enemy_groups[27].label, "??? - UNKNOWN");
    for (const auto& group : state.enemy_groups) {
        EXPECT_EQ(group.data, (std::array<std::uint8_t, 20>{}));
    }
}

TEST(init_towns_and_mines, fills_the_towns_and_reads_the_default_mines) {
    temp_dir dir;
    start_editor_state(dir);
    dir.write("tlx_mine.dat", sample_mine_defaults());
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
    // The towns do not depend on the file: they are filled even when the result is false, which
    // speaks of the mines alone.
    EXPECT_EQ(state.towns[1], "Pellin");
    for (const auto& mine : state.mines) {
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>(6, -1));
        EXPECT_EQ(mine.income, "0");
    }
}

TEST(default_files, that_end_early_leave_the_tables_as_they_were) {
    temp_dir dir;
    start_editor_state(dir);
    init_enemy_groups();
    ASSERT_TRUE(read_mine_defaults(dir.write("tlx_mine.dat", sample_mine_defaults())));
    ASSERT_TRUE(read_enemy_defaults(dir.write("tlx_basic.dat", numbered_groups(540))));
    EXPECT_EQ(state.mines[2].income, "10000");
    EXPECT_EQ(state.enemy_groups[27].data[19], numbered_groups(540)[539]);
    EXPECT_EQ(state.enemy_groups[27].label, "??? - UNKNOWN");
    const auto mines_before = state.mines;
    const auto groups_before = state.enemy_groups;

    std::vector<std::uint8_t> short_mines(59, 0x42);
    EXPECT_THROW(read_mine_defaults(dir.write("short_mine.dat", short_mines)), io_error);
    EXPECT_THROW(
        read_enemy_defaults(dir.write("short_basic.dat", std::vector<std::uint8_t>(539, 0x42))),
        io_error);
    // The short files hold nothing but 0x42, so a part of them stored before the early end was
    // noticed would show. The tables may change only once a file has been read whole.
    EXPECT_EQ(state.mines, mines_before);
    EXPECT_EQ(state.enemy_groups, groups_before);
}

TEST(default_files, that_cannot_be_opened_give_false_and_change_nothing) {
    temp_dir dir;
    start_editor_state(dir);
    init_enemy_groups();
    // Gives false for want of tlx_mine.dat and leaves the mines at -1 and "0". The copies are
    // taken after it, and the failing calls below must not move the tables away from them.
    init_towns_and_mines();
    const auto mines_before = state.mines;
    const auto groups_before = state.enemy_groups;
    EXPECT_FALSE(read_mine_defaults(dir.path("missing.dat")));
    // A folder's path in place of a file's counts as a file that cannot be opened: the result is
    // false and nothing is thrown.
    EXPECT_FALSE(read_enemy_defaults(dir.dir()));
    EXPECT_FALSE(load_basic_defaults()) << "tlx_mine.dat is missing";
    dir.write("tlx_basic.dat", numbered_groups(540));
    // The groups' file is there by now, yet the groups stay as they were: the missing mine file
    // alone ends the load.
    EXPECT_FALSE(load_basic_defaults()) << "tlx_basic.dat is not read without tlx_mine.dat";
    EXPECT_EQ(state.mines, mines_before);
    EXPECT_EQ(state.enemy_groups, groups_before);

    dir.write("tlx_mine.dat", sample_mine_defaults());
    std::filesystem::remove(dir.path("tlx_basic.dat"));
    EXPECT_FALSE(load_basic_defaults());
    // A false here does not mean that nothing changed: the mines are stored before the groups'
    // file is found missing, so a caller may be left with new mines beside old groups.
    EXPECT_EQ(state.mines[2].income, "10000") << "the mines are already read then";
    EXPECT_EQ(state.enemy_groups, groups_before);

    dir.write("tlx_basic.dat", numbered_groups(540));
    EXPECT_TRUE(load_basic_defaults());
    EXPECT_EQ(state.enemy_groups[27].data[19], numbered_groups(540)[539]);
}

TEST(write_basic, writes_the_tables_at_the_detected_build_and_patches_as_the_mode_asks) {
    temp_dir dir;
    start_editor_state(dir);
    init_enemy_groups();
    init_towns_and_mines();
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        // write_basic and read_basic take no build number, so the index stored here must belong to
        // this executable; each new one is detected before it is written or read.
        detect_version(exe);
        state.mines[3].income = "123456";
        state.enemy_groups[27].data[19] = 0xEE;
        bool patched = false;
        ASSERT_TRUE(write_basic(exe, 1));
        // Wiped in the state so that 123456 and 0xEE can only come back out of the executable.
        state.mines[3].income = "0";
        state.enemy_groups[27].data[19] = 0;
        ASSERT_TRUE(read_basic(exe, patched));
        EXPECT_TRUE(patched);
        EXPECT_EQ(state.mines[3].income, "123456");
        EXPECT_EQ(state.enemy_groups[27].data[19], 0xEE);
        EXPECT_EQ(state.enemy_groups[27].label, "??? - UNKNOWN");
        ASSERT_TRUE(write_basic(exe, 0));
        ASSERT_TRUE(read_basic(exe, patched));
        EXPECT_FALSE(patched);
        // Patched again so that mode 2 has a patch to take out; after mode 0 there is none left.
        ASSERT_TRUE(write_basic(exe, 1));
        ASSERT_TRUE(write_basic(exe, 2)) << "any mode but 1 unpatches";
        ASSERT_TRUE(read_basic(exe, patched));
        EXPECT_FALSE(patched);
        // The next build starts without this executable or the .bak beside it. remove does not
        // throw when the file is absent.
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(pick_mine_sector, stores_the_sector_in_the_shown_mine_at_once) {
    state = editor_state{};
    state.current_mine = 2;
    state.mines[2] = {1, 5, 1, 6, 3, 7, "abc"};
    // The letter is the row and the number the column: column = (index - 1) % 16 + 1 and row =
    // (index - 1) / 16 + 1. Index 256 gives 255 % 16 + 1 = 16 and 255 / 16 + 1 = 16, so P16; 17
    // gives column 1 and row 2, so B1.
    const struct {
        int index;
        const char* name;
        int column;
        int row;
    } cases[] = {{9, "A9", 9, 1},      {16, "A16", 16, 1}, {17, "B1", 1, 2},
                 {256, "P16", 16, 16}, {1, "A1", 1, 1},    {154, "J10", 10, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(pick_mine_sector(c.index), c.name);
        EXPECT_EQ(state.mines[2].column, c.column);
        EXPECT_EQ(state.mines[2].row, c.row);
    }
    EXPECT_EQ(state.mines[2].town, 3);
    EXPECT_EQ(state.mines[2].income, "abc") << "an invalid income does not stop the pick";
    EXPECT_EQ(state.mines[1].column, 0);
}

// Reading asks for no write access: as a user who may only read them, a write-protected
// executable in a write-protected game folder is recognised and its settings loaded, the map
// data file and the defaults beside it too; only the save into it fails, writing nothing.
TEST(read_only_game_folder, is_read_and_only_a_save_into_it_fails) {
    temp_dir dir;
    start_editor_state(dir);
    write_payloads(dir);
    const auto exe = make_executable(dir, 2);
    // Kept for two comparisons: inside the part right after the refused write, and again at the
    // end with the test's own rights.
    const auto before = read_file(exe);
    ::chmod(exe.c_str(), 0444);
    ::chmod(dir.dir().c_str(), 0555);
    const auto result = run_unprivileged([&] {
        detect_version(exe);
        // Starts as true so that only read_basic can make it false. The condition below relies on
        // its order: patched is looked at only after a read that succeeded.
        bool patched = true;
        if (state.version_index != 2 || !read_basic(exe, patched) || patched) {
            return false;
        }
        return !write_basic(exe, 0) && read_file(exe) == before;
    });
    ::chmod(dir.dir().c_str(), 0755);
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    EXPECT_EQ(read_file(exe), before);
}

}  // namespace
