/*
 * Checks that the commands accept a map as text wherever they accept the binary file. One faulty
 * map is written in both forms, and check and render must give the same result for each, apart
 * from the file name and the place of a finding. The other tests cover input that is refused: a
 * misspelt name, a file in neither form, and a reference that cannot be read, which matters only
 * when findings depend on it. Exit status 1 means findings, and 2 means that something could not
 * be read or understood.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "lib/map/map_text.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// The map with one disagreeing pair (C3 east Road, C4 west Plains) and one way off the edge
// unlike the agreeing map's (A16 east Road), as a binary file and as the text export writes.
struct map_pair {
    std::string binary;
    std::string text;
    std::string reference;
};

// Sector 35 is C3 (2 * 16 + 3) and sector 16 is A16, the last of the first row, so its east way
// leads off the map. Changing only these two ways yields exactly one finding of each kind.
map_pair faulty_map(const temp_dir& dir) {
    sector_table map = agreeing_map();
    map[35].way_east = road_way;
    map[16].way_east = road_way;
    return {write_map(dir, "map.bin", map), dir.write_text("map.txt", map_data_text(map)),
            write_map(dir, "reference.bin", agreeing_map())};
}

TEST(hmktool_text_input, check_finds_in_the_text_what_it_finds_in_the_binary_file) {
    temp_dir dir;
    const map_pair map = faulty_map(dir);
    const process_result binary = run_hmktool({"check", map.binary, "--reference", map.reference});
    const process_result text = run_hmktool({"check", map.text, "--reference", map.reference});
    EXPECT_EQ(binary.status, 1) << binary.err;
    EXPECT_EQ(text.status, 1) << text.err;
    // The same findings; a text's at the lines of its sectors, a binary file's at their numbers.
    EXPECT_EQ(text.out,
              map.text +
                  ":20: edge-way: A16 east \"Road\" leads off the map, where \"Impassable\" is "
                  "expected\n" +
                  map.text + ":39: way-disagrees: C3 east \"Road\" but C4 west \"Plains\"\n");
    EXPECT_EQ(binary.out,
              map.binary +
                  ":16: edge-way: A16 east \"Road\" leads off the map, where \"Impassable\" is "
                  "expected\n" +
                  map.binary + ":35: way-disagrees: C3 east \"Road\" but C4 west \"Plains\"\n");
    // The reference may itself be a text.
    const std::string reference_text =
        dir.write_text("reference.txt", map_data_text(agreeing_map()));
    EXPECT_EQ(run_hmktool({"check", map.text, "--reference", reference_text}).out, text.out);
    // Several maps in one call, each line naming its file.
    const process_result both =
        run_hmktool({"check", map.binary, map.text, "--reference", map.reference});
    // The findings come file by file in the order of the arguments, with nothing added between
    // them or after them.
    EXPECT_EQ(both.out, binary.out + text.out);
    EXPECT_EQ(both.status, 1);
    const process_result quiet =
        run_hmktool({"check", "-q", map.binary, map.text, "--reference", map.reference});
    // With -q the exit status alone tells that there are findings.
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.status, 1);
    // A file that cannot be read is named; the others are still checked, and the status is 2.
    const process_result missing =
        run_hmktool({"check", dir.path("missing.bin"), map.text, "--reference", map.reference});
    EXPECT_EQ(missing.out, text.out);
    // The readable map still has findings, which alone would give 1; the unreadable file outweighs
    // them.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("missing.bin: cannot be read"), std::string::npos);
}

TEST(hmktool_text_input, check_reads_the_reference_only_for_edge_way_findings) {
    temp_dir dir;
    const map_pair map = faulty_map(dir);
    const std::string missing = dir.path("no_such_reference.bin");
    // The reference is needed only to know what an edge way should be. With those findings
    // ignored, the missing file goes unnoticed, and status 1 comes from the disagreeing pair
    // alone.
    const process_result ignored =
        run_hmktool({"check", map.text, "--reference", missing, "--ignore", "edge-way"});
    EXPECT_EQ(ignored.status, 1) << ignored.err;
    EXPECT_EQ(ignored.out,
              map.text + ":39: way-disagrees: C3 east \"Road\" but C4 west \"Plains\"\n");
    // The same call without --ignore needs the reference, so the missing file now ends it with
    // status 2.
    const process_result wanted = run_hmktool({"check", map.text, "--reference", missing});
    EXPECT_EQ(wanted.status, 2);
    EXPECT_NE(wanted.err.find("no_such_reference.bin"), std::string::npos) << wanted.err;
}

TEST(hmktool_text_input, a_mistyped_name_is_refused_with_its_line_and_the_closest_names) {
    temp_dir dir;
    sector_table map = agreeing_map();
    map[35].sector_type = 3;  // Desert
    std::string text = map_data_text(map);
    const std::string desert = "type=\"Desert\"";
    // The first "Desert" in the text must be the one set on C3, which the line number 39 in the
    // expected message confirms (35 + 4). Were the name not in the text, replace() would throw.
    text.replace(text.find(desert), desert.size(), "type=\"Dessert\"");
    const std::string typo = dir.write_text("typo.txt", text);
    // Each command here reads the map through a different path of the tool, yet the message must
    // be the same, with the line, the text found and the closest name.
    const std::vector<std::vector<std::string>> commands = {
        {"check", typo},
        {"render", typo, "-o", dir.path("out.png")},
        {"import", typo, "-o", dir.path("out.bin")},
        {"diff", typo, typo},
    };
    for (const auto& arguments : commands) {
        const std::string& command = arguments.front();
        const process_result run = run_hmktool(arguments);
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_NE(run.err.find("typo.txt: line 39: found type=\"Dessert\", expected a sector type "
                               "name in quotes or a number 0..255; did you mean \"Desert\"?"),
                  std::string::npos)
            << command << ": " << run.err;
    }
}

TEST(hmktool_text_input, render_draws_the_text_as_it_draws_the_binary_file) {
    temp_dir dir;
    const map_pair map = faulty_map(dir);
    const std::string from_binary = dir.path("binary.png");
    const std::string from_text = dir.path("text.png");
    ASSERT_EQ(run_hmktool({"render", map.binary, "-o", from_binary}).status, 0);
    const process_result run = run_hmktool({"render", map.text, "-o", from_text});
    ASSERT_EQ(run.status, 0) << run.err;
    // The decoded images are compared, not the files, so only a difference in size or pixels
    // counts.
    EXPECT_EQ(QImage(QString::fromStdString(from_text)),
              QImage(QString::fromStdString(from_binary)));
}

TEST(hmktool_text_input, a_file_in_neither_form_is_refused_naming_both) {
    temp_dir dir;
    // The first line is one letter away from "map data", so the file is not taken for a text, and
    // its size does not make it a map data file either. The message has to give both reasons.
    const std::string notes = dir.write_text("notes.txt", "map date\nA1 type=\"Urban\"\n");
    const process_result run = run_hmktool({"check", notes});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not a map data file: it holds"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no map data text (first line \"map data\")"), std::string::npos)
        << run.err;
}

}  // namespace
