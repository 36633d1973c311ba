/*
 * Runs hmktool's check command on map files written to a temporary folder and compares its output
 * and exit status with what is expected. Status 0 means that nothing was listed, 1 that findings
 * were listed on standard output, and 2 that the input or the command line was refused, with the
 * reason on standard error only. Most maps start as a copy of a consistent one and get a few
 * edits, so each expected finding can be traced to its edit.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lib/map/map_data.h"
#include "lib/map/sector_types.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

constexpr std::uint8_t water = 7;

TEST(hmktool_check, the_default_map_is_clean) {
    const process_result result = run_hmktool({"check", default_map_path()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

// Maps made from the agreeing map by one edit each, checked against the agreeing map.
TEST(hmktool_check, lists_each_finding_with_its_kind_and_sectors_and_leaves_out_ignored_kinds) {
    // Sectors count from 1, sixteen to a row, so 35 = 2 * 16 + 3 is C3 and 19 is B3 just above it.
    // A disagreeing pair is listed once, under its western or northern sector: changing the north
    // way of 35 is therefore reported at 19. The expected text leaves out the file name, which the
    // loop below adds.
    const struct {
        const char* name;
        std::function<void(sector_table&)> edit;
        std::vector<std::string> options;
        std::string expected;
        int status;
    } cases[] = {
        {"clean", [](sector_table&) {}, {}, "", 0},
        {"disagreeing pair",
         [](sector_table& m) { m[35].way_east = road_way; },
         {},
         "35: way-disagrees: C3 east \"Road\" but C4 west \"Plains\"\n",
         1},
        {"pair seen from the south",
         [](sector_table& m) { m[35].way_north = water; },
         {},
         "19: way-disagrees: B3 south \"Plains\" but C3 north \"Water\"\n",
         1},
        {"disagreeing pair ignored",
         [](sector_table& m) { m[35].way_east = road_way; },
         {"--ignore", "way-disagrees"},
         "",
         0},
        {"edge way",
         [](sector_table& m) { m[16].way_east = road_way; },
         {},
         "16: edge-way: A16 east \"Road\" leads off the map, where \"Impassable\" is "
         "expected\n",
         1},
        {"every kind, two ignored",
         [](sector_table& m) {
             // Three edits give one finding of each kind; with two kinds ignored, the remaining
             // one still makes the status 1.
             m[35].way_east = road_way;
             m[16].way_east = road_way;
             m[200].sector_type = 77;
         },
         {"--ignore", "edge-way", "--ignore", "unknown-value"},
         "35: way-disagrees: C3 east \"Road\" but C4 west \"Plains\"\n",
         1},
        {"unknown values",
         [](sector_table& m) {
             // L8 (184) lies directly north of M8 (200). Both sides of their border get the same
             // 39, so the pair agrees and only the unknown values are listed.
             m[200].sector_type = 77;
             m[200].way_north = 39;
             m[184].way_south = 39;
         },
         {"--ignore", "edge-way"},
         "184: unknown-value: L8 south 39 names no sector type\n"
         "200: unknown-value: M8 type 77 names no sector type\n"
         "200: unknown-value: M8 north 39 names no sector type\n",
         1},
    };
    temp_dir dir;
    const std::string reference = write_map(dir, "reference.bin", agreeing_map());
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's edits out of the next; map.bin itself is
        // overwritten.
        sector_table map = agreeing_map();
        c.edit(map);
        const std::string file = write_map(dir, "map.bin", map);
        std::vector<std::string> arguments = {"check", file, "--reference", reference};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const process_result result = run_hmktool(arguments);
        // Each line as FILE:LINE: kind: message, LINE a binary file's sector.
        std::string expected;
        // Puts the file's path and a colon before each line, so "35: way-disagrees" becomes the
        // path followed by ":35: way-disagrees". Every expected text must end in a newline:
        // without one, find gives npos, end wraps to 0 and the loop never finishes.
        for (std::size_t at = 0; at < c.expected.size();) {
            const std::size_t end = c.expected.find('\n', at) + 1;
            expected += file + ":" + c.expected.substr(at, end - at);
            at = end;
        }
        EXPECT_EQ(result.out, expected) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    }
}

TEST(hmktool_check, compares_edge_ways_with_the_default_map_beside_the_program) {
    const std::vector<std::uint8_t> bytes = read_file(default_map_path());
    sector_table map = sectors_of(bytes);
    const std::uint8_t expected = map[1].way_north;
    // Whatever the default map holds here, the new value differs from it, so the finding is
    // certain to appear. No reference is passed, so the expected name has to come from the default
    // map.
    map[1].way_north = expected == road_way ? water : road_way;
    temp_dir dir;

    const std::string file = write_map(dir, "edge.bin", map);
    const process_result result = run_hmktool({"check", file});
    EXPECT_EQ(result.out, file + ":1: edge-way: A1 north \"" + sector_type_names[map[1].way_north] +
                              "\" leads off the map, where \"" + sector_type_names[expected] +
                              "\" is expected\n");
    EXPECT_EQ(result.status, 1) << result.err;
}

TEST(hmktool_check, refuses_what_is_not_a_map_or_not_a_command_line_with_status_2) {
    temp_dir dir;
    const std::string map = write_map(dir, "map.bin", agreeing_map());
    // One byte too few and one too many, on either side of the exact size of 2304.
    const std::string short_map = dir.write("short.bin", std::vector<std::uint8_t>(2303, 2));
    const std::string long_map = dir.write("long.bin", std::vector<std::uint8_t>(2305, 2));
    // The short file is refused both as the map and as the reference, with a different message for
    // each. Only a part of the message is compared.
    const struct {
        std::vector<std::string> arguments;
        std::string on_stderr;
    } cases[] = {
        {{"check", dir.path("missing.bin")}, "missing.bin: cannot be read"},
        {{"check", dir.dir()}, "cannot be read"},
        {{"check", short_map}, "holds 2303 bytes, where a map data file holds 2,304"},
        {{"check", long_map}, "holds 2305 bytes"},
        {{"check", map, "--reference", short_map}, "short.bin: not a map data file"},
        {{"check", map, "--ignore", "way-disagree"}, "way-disagree not in"},
        {{"check"}, "MAP is required"},
    };
    for (const auto& c : cases) {
        const process_result result = run_hmktool(c.arguments);
        // The last argument labels a failure, so no case may have an empty argument list.
        EXPECT_EQ(result.status, 2) << c.arguments.back();
        EXPECT_NE(result.err.find(c.on_stderr), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.arguments.back();
    }
}

}  // namespace
