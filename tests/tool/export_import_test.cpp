#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// Every value 0..255 in every field somewhere: unknown types and ways (39..255) and odd bytes
// in the carried byte of each record.
std::vector<std::uint8_t> every_value_map() {
    std::vector<std::uint8_t> bytes(2304);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<std::uint8_t>((offset * 97 + 13) % 256);
    }
    return bytes;
}

// A game folder the user may only read: hmktool, run as that user, says what the executable is
// and exports its settings and a map data file beside it, as it does for a writable one.
TEST(tool_export_import, reads_a_write_protected_game_folder_as_a_user_who_may_only_read_it) {
    const hmktool_for_another_user reader;
    if (!reader.why_not().empty()) {
        GTEST_SKIP() << reader.why_not();
    }
    temp_dir game;
    temp_dir out;
    const auto exe = make_executable(game, 3);
    const auto bin = game.write("my.bin", every_value_map());
    ::chmod(exe.c_str(), 0444);
    ::chmod(bin.c_str(), 0444);
    ::chmod(game.dir().c_str(), 0555);
    ::chmod(out.dir().c_str(), 0777);
    const auto info = reader.run({"info", exe});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("HMK v.1.02 DE"), std::string::npos) << info.out;
    for (const auto& [input, text] :
         {std::pair{exe, out.path("basic.txt")}, std::pair{bin, out.path("map.txt")}}) {
        const auto exported = reader.run({"export", input, "-o", text});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_TRUE(std::filesystem::exists(text)) << text;
    }
    ::chmod(game.dir().c_str(), 0755);
}

}  // namespace

TEST(tool_export_import, gives_back_the_same_map_data_file_byte_for_byte) {
    temp_dir dir;
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> maps = {
        {"default", read_file(default_map_path())},
        {"unknown values and odd carried bytes", every_value_map()},
        {"chosen", chosen_map()},
    };
    for (const auto& [name, bytes] : maps) {
        const std::string map = dir.write("map.bin", bytes);
        const std::string text = dir.path("map.txt");
        const std::string copy = dir.path("copy.bin");
        const process_result exported = run_hmktool({"export", map, "-o", text});
        ASSERT_EQ(exported.status, 0) << name << ": " << exported.err;
        const process_result imported = run_hmktool({"import", text, "-o", copy});
        ASSERT_EQ(imported.status, 0) << name << ": " << imported.err;
        EXPECT_EQ(read_file(copy), bytes) << name;

        // Without -o the text goes to standard output, the same text.
        const process_result to_output = run_hmktool({"export", map});
        EXPECT_EQ(to_output.out, read_text(text)) << name;
    }
}

TEST(tool_export_import, writes_a_line_per_sector_with_the_names_of_the_editors_tables) {
    temp_dir dir;
    // A1 in file order: ways north, east, south, west, type, then red, black, yellow, extra.
    std::vector<std::uint8_t> bytes(2304, 0);
    const std::vector<std::uint8_t> a1 = {9, 1, 200, 38, 29, 4, 5, 6, 171};
    std::copy(a1.begin(), a1.end(), bytes.begin());
    const process_result run = run_hmktool({"export", dir.write("map.bin", bytes)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nmap data\n"
                           "A1  type=\"Elvarre Hospital\"   north=\"Impassable\"         "
                           "east=\"Road\"               south=200                  "
                           "west=\"Shelter\"            red=4 black=5 yellow=6 extra=171\n"
                           "A2  type=\"Urban\"  "),
              std::string::npos)
        << run.out.substr(0, 600);
}

TEST(tool_export_import, replaces_an_existing_map_data_file_whole) {
    temp_dir dir;
    const std::string text = dir.path("map.txt");
    ASSERT_EQ(run_hmktool({"export", dir.write("a.bin", chosen_map(3)), "-o", text}).status, 0);
    // A file of another length is no map data file: only --force replaces it.
    const std::string target = dir.write("target.bin", std::vector<std::uint8_t>(5000, 7));
    const process_result run = run_hmktool({"import", text, "-o", target, "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(target), chosen_map(3));
}

TEST(tool_export_import, carries_the_basic_data_of_each_build_into_another_executable) {
    temp_dir dir;
    for (const build_sheet& sheet : build_sheets()) {
        const std::string source = make_executable(dir, sheet.build, "source.exe");
        const block_bytes blocks = odd_blocks(sheet.build);
        put_blocks(source, sheet, blocks);
        // The target carries the patch; an import writes the data blocks only.
        const std::string target = make_executable(dir, sheet.build, "target.exe");
        std::remove(dir.path("target.exe.bak").c_str());
        patch_file(target, sheet.marker_offset, {'m', 'a', 'p', '.', 'b', 'i', 'n'});
        for (const auto& area : sheet.patch_areas) {
            patch_file(target, area.exe_offset, {0x5A});
        }
        const std::vector<std::uint8_t> before = read_file(target);

        const std::string text = dir.path("basic.txt");
        const process_result exported = run_hmktool({"export", source, "-o", text});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(read_text(text).rfind("# Harrowmark basic data of HMK ", 0), 0u);
        const process_result imported = run_hmktool({"import", text, "-o", target});
        ASSERT_EQ(imported.status, 0) << imported.err;

        // The target is the source's blocks over the target's own bytes, nothing else.
        std::vector<std::uint8_t> expected = before;
        overwrite(expected, sheet.mine_block, blocks.mines);
        overwrite(expected, sheet.income_block, blocks.incomes);
        overwrite(expected, sheet.enemy_block, blocks.groups);
        EXPECT_TRUE(read_file(target) == expected) << "build " << sheet.build;
        EXPECT_TRUE(read_file(target + ".bak") == before) << "build " << sheet.build;

        // And back out of the target comes the same text.
        const process_result again = run_hmktool({"export", target});
        EXPECT_EQ(again.out.substr(again.out.find("\nbasic data\n")),
                  read_text(text).substr(read_text(text).find("\nbasic data\n")));
    }
}

TEST(tool_export_import, refuses_to_export_a_file_that_is_neither_map_data_nor_a_known_build) {
    temp_dir dir;
    const std::string other = dir.write("other.bin", std::vector<std::uint8_t>(2305, 0));
    const process_result run = run_hmktool({"export", other});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(other + ": neither a map data file (2304 bytes) nor a game executable "
                                   "of a known build (its size, 2305 bytes, is that of no known "
                                   "build), nor a text written by export"),
              std::string::npos)
        << run.err;
}
