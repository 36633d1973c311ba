// The documented operations that move the builds, mines and groups between the library and
// the editor's document.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "lib/io/io_error.h"
#include "support/exe_fixture.h"
#include "support/exe_state.h"
#include "support/unprivileged.h"

namespace {

// Holding the release signature is not enough to be recognised: the file size counts too, and one
// byte over the size of build 2 already gives -1. A missing file gives the same -1, without an
// exception.
TEST(detect_version, gives_the_build_or_minus_one) {
    temp_dir dir;
    for (const auto& sheet : build_sheets()) {
        EXPECT_EQ(detect_version(make_executable(dir, sheet.build)), sheet.build);
    }
    const auto longer = dir.path("longer.exe");
    make_sparse_file(longer, sheet_of(2).file_size + 1);
    patch_file(longer, sheet_of(2).signature_offset, release_signature_bytes());
    EXPECT_EQ(detect_version(longer), -1);
    EXPECT_EQ(detect_version(dir.path("missing.exe")), -1);
}

TEST(init_enemy_groups, sets_the_labels_and_zeroes_the_data) {
    const enemy_group_table groups = init_enemy_groups();
    EXPECT_EQ(groups[1].label, "P3 - Castren");
    EXPECT_EQ(groups[27].label, "??? - UNKNOWN");
    for (const auto& group : groups) {
        EXPECT_EQ(group.data, (std::array<std::uint8_t, 20>{}));
    }
}

TEST(init_towns_and_mines, reads_the_default_mines) {
    temp_dir dir;
    editor_document document;
    start_document(document, dir);
    dir.write("tlx_mine.dat", sample_mine_defaults());
    mine_table mines;
    ASSERT_TRUE(init_towns_and_mines(document, mines));
    // Mines count from 1 while sample_income_texts counts from 0, hence m - 1. For mine 3 the six
    // numbers are 3, 13, 23, 33, 3 and 53; the tens tell which byte a field was read from.
    for (int m = 1; m <= 6; ++m) {
        const auto& mine = mines[m];
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>({m, 10 + m, 20 + m, 30 + m, m, 50 + m}));
        EXPECT_EQ(mine.income, sample_income_texts[static_cast<std::size_t>(m - 1)]);
    }
}

TEST(init_towns_and_mines, without_the_mine_file_leaves_every_mine_unread) {
    temp_dir dir;
    editor_document document;
    start_document(document, dir);
    mine_table mines;
    // Filled beforehand so that the check below can tell a table reset to -1 and "0" from one the
    // failed call merely left alone.
    mines[3] = {1, 2, 3, 4, 5, 6, "7"};
    EXPECT_FALSE(init_towns_and_mines(document, mines));
    for (const auto& mine : mines) {
        EXPECT_EQ(std::vector<int>(
                      {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}),
                  std::vector<int>(6, -1));
        EXPECT_EQ(mine.income, "0");
    }
}

TEST(default_files, are_read_whole_and_raise_io_error_when_they_end_early) {
    temp_dir dir;
    const auto mines = read_mine_defaults(dir.write("tlx_mine.dat", sample_mine_defaults()));
    const auto groups = read_enemy_defaults(dir.write("tlx_basic.dat", numbered_groups(540)));
    ASSERT_TRUE(mines);
    ASSERT_TRUE(groups);
    EXPECT_EQ((*mines)[2].income, "10000");
    // 27 groups of 20 bytes make the 540. The last byte, index 539, belongs to group 27: (27 - 1)
    // * 20 + 19 = 539.
    EXPECT_EQ((*groups)[27].data[19], numbered_groups(540)[539]);

    // Files that open but end too soon throw, where one that cannot be opened gives an empty
    // result. 539 bytes is one short of 27 * 20; 59 bytes do not fill the six mines.
    std::vector<std::uint8_t> short_mines(59, 0x42);
    EXPECT_THROW(read_mine_defaults(dir.write("short_mine.dat", short_mines)), io_error);
    EXPECT_THROW(
        read_enemy_defaults(dir.write("short_basic.dat", std::vector<std::uint8_t>(539, 0x42))),
        io_error);
}

TEST(default_files, that_cannot_be_opened_give_nothing) {
    temp_dir dir;
    // The labels are handed to load_basic_defaults, which carries them into its result beside the
    // data bytes it reads from the file.
    const enemy_group_table labelled = init_enemy_groups();
    EXPECT_FALSE(read_mine_defaults(dir.path("missing.dat")));
    EXPECT_FALSE(read_enemy_defaults(dir.dir()));
    EXPECT_FALSE(load_basic_defaults(dir.prefix(), labelled)) << "tlx_mine.dat is missing";
    dir.write("tlx_basic.dat", numbered_groups(540));
    EXPECT_FALSE(load_basic_defaults(dir.prefix(), labelled))
        << "tlx_basic.dat is not read without tlx_mine.dat";

    dir.write("tlx_mine.dat", sample_mine_defaults());
    // Now only the mines can be read. Half a set of defaults is not handed out: without the groups
    // the whole result is empty.
    std::filesystem::remove(dir.path("tlx_basic.dat"));
    EXPECT_FALSE(load_basic_defaults(dir.prefix(), labelled));

    dir.write("tlx_basic.dat", numbered_groups(540));
    const auto defaults = load_basic_defaults(dir.prefix(), labelled);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->mines[2].income, "10000");
    EXPECT_EQ(defaults->enemy_groups[27].data[19], numbered_groups(540)[539]);
    EXPECT_EQ(defaults->enemy_groups[27].label, "??? - UNKNOWN") << "the labels are kept";
    EXPECT_FALSE(defaults->patched);
}

TEST(write_basic, writes_the_tables_at_the_detected_build_and_patches_as_the_mode_asks) {
    temp_dir dir;
    editor_document document;
    start_document(document, dir);
    basic_data start;
    start.enemy_groups = init_enemy_groups();
    // Returns false here, as the folder holds no tlx_mine.dat, and leaves the mines at -1 and "0".
    // That is enough for a starting table, so the result is not checked.
    init_towns_and_mines(document, start.mines);
    load_basic(document, start, "", -1, "Load defaults");
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        const int build = detect_version(exe);
        ASSERT_EQ(build, sheet.build);
        basic_data changed = start;
        changed.mines[3].income = "123456";
        changed.enemy_groups[27].data[19] = 0xEE;
        load_basic(document, changed, "", -1, "Change");
        ASSERT_TRUE(write_basic(document, exe, build, 1));
        // The document no longer holds the changes. Loading them from the executable under "Open"
        // below is what lets the write with mode 0 store 123456 and not the starting "0".
        load_basic(document, start, "", -1, "Back");
        auto read = read_basic(exe, build);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->patched);
        EXPECT_EQ(read->mines[3].income, "123456");
        EXPECT_EQ(read->enemy_groups[27].data[19], 0xEE);
        load_basic(document, *read, exe, build, "Open");
        EXPECT_EQ(document.basic().enemy_groups[27].label, "??? - UNKNOWN");
        ASSERT_TRUE(write_basic(document, exe, build, 0));
        read = read_basic(exe, build);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->patched);
        EXPECT_EQ(read->mines[3].income, "123456") << "the document's tables were written";
        // Patched once more first: the executable is unpatched at this point, so a mode 2 that did
        // nothing would otherwise go unnoticed.
        ASSERT_TRUE(write_basic(document, exe, build, 1));
        ASSERT_TRUE(write_basic(document, exe, build, 2)) << "any mode but 1 unpatches";
        read = read_basic(exe, build);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->patched);
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(pick_mine_sector, stores_the_sector_in_the_shown_mine_at_once) {
    editor_document document;
    basic_data start;
    start.mines[2] = {1, 5, 1, 6, 3, 7, "abc"};
    load_basic(document, start, "", -1, "Load defaults");
    // pick_mine_sector is given no mine number; it writes to the mine made current here.
    document.set_current_mine(2);
    // Sectors count from 1, sixteen to a row: index = (row - 1) * 16 + column. So 154 = 9 * 16 +
    // 10 is J10, 16 still ends row A and 17 begins row B. The mine starts at A1, but coming after
    // P16 that sector has to be stored anew.
    const struct {
        int index;
        const char* name;
        int column;
        int row;
    } cases[] = {{9, "A9", 9, 1},      {16, "A16", 16, 1}, {17, "B1", 1, 2},
                 {256, "P16", 16, 16}, {1, "A1", 1, 1},    {154, "J10", 10, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(pick_mine_sector(document, c.index), c.name);
        EXPECT_EQ(document.basic().mines[2].column, c.column);
        EXPECT_EQ(document.basic().mines[2].row, c.row);
    }
    EXPECT_EQ(document.basic().mines[2].town, 3);
    EXPECT_EQ(document.basic().mines[2].income, "abc")
        << "an invalid income does not stop the pick";
    EXPECT_EQ(document.basic().mines[1].column, 0);
}

// Reading asks for no write access: as a user who may only read them, a write-protected
// executable in a write-protected game folder is recognised and its settings loaded, the map
// data file and the defaults beside it too; only the save into it fails, writing nothing.
TEST(read_only_game_folder, is_read_and_only_a_save_into_it_fails) {
    temp_dir dir;
    editor_document document;
    start_document(document, dir);
    const auto exe = make_executable(dir, 2);
    const auto before = read_file(exe);
    ::chmod(exe.c_str(), 0444);
    ::chmod(dir.dir().c_str(), 0555);
    // Permission bits do not hold back root, so the checks run as an unprivileged user. The part
    // reports one bool: false at the first step that goes wrong, true when reading worked and the
    // write failed with the bytes unchanged.
    const auto result = run_unprivileged([&] {
        const int build = detect_version(exe);
        if (build != 2) {
            return false;
        }
        const auto read = read_basic(exe, build);
        if (!read || read->patched) {
            return false;
        }
        load_basic(document, *read, exe, build, "Open");
        return !write_basic(document, exe, build, 0) && read_file(exe) == before;
    });
    ::chmod(dir.dir().c_str(), 0755);
    // Empty means the part could not be run, which is no failure; a part that ran and found
    // something wrong holds false and fails below. The folder is writable again by now, as
    // removing files from it requires.
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    EXPECT_EQ(read_file(exe), before);
}

}  // namespace
