/*
 * Runs write_basic_blocks on an executable made for each build sheet and compares the whole file
 * byte for byte, so a stray write shows up as well as a wrong value. The expected image is the
 * original with three blocks laid over it, built from settings whose values tell mines and groups
 * apart. A refused write must leave neither a changed executable nor a backup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/exe/basic_data.h"
#include "lib/exe/write_basic.h"
#include "support/exe_fixture.h"

namespace {

// Mines and groups of known values: mine m in sector (m, m+1), town m, income -m.
basic_settings known_settings() {
    basic_settings settings;
    for (int mine = 1; mine <= mine_count; ++mine) {
        settings.mines[mine] = {mine, 1, mine + 1, 3, mine, 5, std::to_string(-mine)};
    }
    settings.enemy_groups = labelled_enemy_groups();
    for (int group = 1; group <= enemy_group_count; ++group) {
        settings.enemy_groups[group].data.fill(static_cast<std::uint8_t>(group));
    }
    return settings;
}

}  // namespace

TEST(write_basic_blocks, writes_the_three_blocks_after_a_backup_and_leaves_the_patch_areas) {
    for (const build_sheet& sheet : build_sheets()) {
        temp_dir dir;
        const std::string exe = make_executable(dir, sheet.build);
        for (const auto& area : sheet.patch_areas) {
            // Filled before the original is read, so these bytes belong to the expected image and
            // a write that alters them fails the comparison.
            patch_file(exe, area.exe_offset, std::vector<std::uint8_t>(area.length, 0x5A));
        }
        const auto original = read_file(exe);
        basic_settings settings = known_settings();

        ASSERT_TRUE(write_basic_blocks(exe, sheet.build, settings));
        auto expected = original;
        overwrite(expected, sheet.mine_block,
                  {1, 1, 2, 3, 1, 5, 2, 1, 3, 3, 2, 5, 3, 1, 4, 3, 3, 5,
                   4, 1, 5, 3, 4, 5, 5, 1, 6, 3, 5, 5, 6, 1, 7, 3, 6, 5});
        // Four bytes per mine, lowest first, in two's complement: income -2 of mine 2 becomes FE
        // FF FF FF.
        overwrite(expected, sheet.income_block,
                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF,
                   0xFC, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFA, 0xFF, 0xFF, 0xFF});
        std::vector<std::uint8_t> groups;
        for (int group = 1; group <= enemy_group_count; ++group) {
            groups.insert(groups.end(), 20, static_cast<std::uint8_t>(group));
        }
        overwrite(expected, sheet.enemy_block, groups);
        EXPECT_TRUE(read_file(exe) == expected) << "build " << sheet.build;
        EXPECT_TRUE(read_file(exe + ".bak") == original) << "build " << sheet.build;

        // The backup keeps the oldest original.
        settings.mines[1].income = "7";
        // The executable already holds the first write, so a backup taken anew would no longer
        // equal the original.
        ASSERT_TRUE(write_basic_blocks(exe, sheet.build, settings));
        EXPECT_TRUE(read_file(exe + ".bak") == original) << "build " << sheet.build;
    }
}

TEST(write_basic_blocks, refuses_an_income_beyond_32_bits_or_a_file_of_another_build) {
    temp_dir dir;
    basic_settings settings = known_settings();
    const std::string exe = make_executable(dir, 1);
    // One above the largest signed 32-bit value, 2147483647.
    settings.mines[6].income = "2147483648";
    EXPECT_FALSE(write_basic_blocks(exe, 1, settings));

    // A valid income again, which leaves the build mismatch as the only reason to refuse.
    settings.mines[6].income = "0";
    EXPECT_FALSE(write_basic_blocks(exe, 2, settings));

    EXPECT_TRUE(read_file(exe) == read_file(make_executable(dir, 1, "fresh.exe")));
    EXPECT_FALSE(std::filesystem::exists(exe + ".bak"));
}
