/*
 * Runs hmktool diff and hmktool names as processes on files made in a temporary folder and checks
 * exit status and printed text. The comparison tests write the same data twice, change chosen
 * fields or bytes in one copy, and expect one line of output for each change. From diff, status 0
 * means no difference, 1 a difference, and 2 a refusal with nothing on standard output.
 */
#include <gtest/gtest.h>

#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/map/map_text.h"
#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

TEST(hmktool_diff, lists_the_changed_fields_of_two_maps_binary_or_text_alike) {
    temp_dir dir;
    const sector_table before = agreeing_map();
    sector_table after = before;
    // The table counts sectors from 1, sixteen to a lettered row: 35 is 2 * 16 + 3, hence C3, and
    // 200 is 12 * 16 + 8, hence M8.
    after[35].way_east = road_way;
    after[200].red_shirts = 12;
    const std::string old_bin = write_map(dir, "old.bin", before);
    const std::string new_bin = write_map(dir, "new.bin", after);
    const std::string new_txt = dir.write_text("new.txt", map_data_text(after));
    const std::string expected = "C3 east: \"Plains\" -> \"Road\"\nM8 red: 0 -> 12\n";
    // The old side stays binary, so the second round compares a binary file with a text.
    for (const std::string& changed : {new_bin, new_txt}) {
        const process_result run = run_hmktool({"diff", old_bin, changed});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, expected) << changed;
    }
    // The same map in both forms: nothing differs.
    const process_result same = run_hmktool({"diff", new_bin, new_txt});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
}

TEST(hmktool_diff, lists_the_changed_mines_and_groups_of_two_executables) {
    temp_dir dir;
    const std::string old_exe = make_executable(dir, 1, "old.exe");
    const std::string new_exe = make_executable(dir, 1, "new.exe");
    const build_sheet& sheet = sheet_of(1);
    // A mine record takes 6 bytes with its town in byte 4, so mine 2 starts at 6 and its town lies
    // at 10.
    patch_file(new_exe, sheet.mine_block + 6 + 4, {3});         // mine 2's town: Ketta
    // An income takes 4 bytes, low byte first: mine 3 lies at 2 * 4 = 8, and 0x10, 0x27 is 0x2710.
    patch_file(new_exe, sheet.income_block + 8, {0x10, 0x27});  // mine 3's income: 10000
    // A group record takes 20 bytes, so group 7 starts at 120 and its enemies lie at 129.
    patch_file(new_exe, sheet.enemy_block + std::int64_t{20} * 6 + 9, {25});  // group 7's enemies
    // This name at the marker offset is what turns the reported state from unpatched to patched;
    // it touches no mine or group.
    patch_file(new_exe, sheet.marker_offset, {'m', 'a', 'p', '.', 'b', 'i', 'n'});

    const std::string expected =
        "executable patched: no -> yes\n"
        "mine 2 town: \"No Town\" -> \"Ketta\"\n"
        "mine 3 income: 0 -> 10000\n"
        "group 7 \"K4 - Lusk\" enemies: 0 -> 25\n";
    const process_result run = run_hmktool({"diff", old_exe, new_exe});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, expected);

    // Against its text, which does not say whether it is patched, only the data counts.
    const std::string new_txt = dir.write_text("new.txt", run_hmktool({"export", new_exe}).out);
    const process_result text = run_hmktool({"diff", old_exe, new_txt});
    EXPECT_EQ(text.status, 1) << text.err;
    // Cutting after the first line break drops the patched line and leaves the two mine lines and
    // the group line.
    EXPECT_EQ(text.out, expected.substr(expected.find('\n') + 1));
    // Equal data gives status 0 with the text on the left too, although the executable is patched.
    EXPECT_EQ(run_hmktool({"diff", new_txt, new_exe}).status, 0);

    // Executables of two builds are named by their builds first.
    const std::string other_build = make_executable(dir, 4, "other.exe");
    const process_result builds = run_hmktool({"diff", old_exe, other_build});
    // Only the first line is compared, so differences in the data of the two builds may follow it.
    EXPECT_EQ(builds.out.substr(0, builds.out.find('\n') + 1),
              "executable build: \"" + std::string(known_build_of(1).label) + "\" -> \"" +
                  known_build_of(4).label + "\"\n")
        << builds.out << builds.err;
}

TEST(hmktool_diff, refuses_files_that_cannot_be_compared_with_status_2) {
    temp_dir dir;
    const std::string map = write_map(dir, "map.bin", agreeing_map());
    const std::string exe = make_executable(dir, 3);
    const std::string notes = dir.write_text("notes.txt", "nothing to compare\n");
    // The expected words are a part of the message and also label a failing case.
    const struct {
        std::vector<std::string> arguments;
        std::string on_stderr;
    } cases[] = {
        {{"diff", map, exe}, "hold different data (map data and basic data)"},
        {{"diff", map, notes}, "neither a map data file"},
        {{"diff", map, dir.path("missing.bin")}, "missing.bin: cannot be read"},
        {{"diff", map}, "B is required"},
    };
    for (const auto& c : cases) {
        const process_result run = run_hmktool(c.arguments);
        // A status of its own keeps a refusal from being taken for a found difference, which is 1.
        EXPECT_EQ(run.status, 2) << c.on_stderr;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
    }
}

TEST(hmktool_names, lists_the_types_the_ways_take_and_the_towns_with_their_numbers) {
    const process_result all = run_hmktool({"names"});
    EXPECT_EQ(all.status, 0) << all.err;
    // Heading and first entries are matched as one piece, so the numbering must start at 0 right
    // below the heading.
    EXPECT_NE(all.out.find("by name in quotes or by number:\n   0  Urban\n   1  Road\n"),
              std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("  38  Shelter\n"), std::string::npos);
    EXPECT_NE(all.out.find("   0  No Town\n   1  Pellin\n"), std::string::npos);

    const process_result towns = run_hmktool({"names", "towns"});
    EXPECT_EQ(towns.status, 0) << towns.err;
    std::string expected;
    for (std::size_t town = 0; town < town_names.size(); ++town) {
        // Numbers are set right in four columns: 9 gets three blanks before it and 10 gets two,
        // which holds up to 99.
        expected +=
            (town < 10 ? "   " : "  ") + std::to_string(town) + "  " + town_names[town] + "\n";
    }
    // Comparing the whole output also proves that the types are left out when only towns are asked
    // for.
    EXPECT_EQ(towns.out, expected);
    EXPECT_EQ(run_hmktool({"names", "roads"}).status, 2);
}

}  // namespace
