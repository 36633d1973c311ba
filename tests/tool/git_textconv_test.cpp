#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "support/pcx_samples.h"
#include "tool_runs.h"

namespace {

// The set-up the README gives: a repository whose files matching `pattern` git diffs through
// a textconv driver that runs export to standard output.
void set_up_textconv(const temp_dir& repository, const std::string& pattern) {
    ASSERT_EQ(git(repository, {"init", "-q"}).status, 0);
    repository.write_text(".gitattributes", pattern + " diff=hmkmap\n");
    ASSERT_EQ(
        git(repository, {"config", "diff.hmkmap.textconv", shell_quoted(HMKTOOL) + " textconv"})
            .status,
        0);
}

std::vector<std::string> lines_starting(const std::string& text, char sign) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == sign && line.rfind(std::string(3, sign), 0) != 0) {
            found.push_back(line);
        }
    }
    return found;
}

// With the README's set-up for the map data files, git diffs the text, one line per sector.
TEST(hmktool_git, a_textconv_driver_makes_git_diff_show_the_changed_sector_lines) {
    temp_dir repository;
    ASSERT_NO_FATAL_FAILURE(set_up_textconv(repository, "*.bin"));
    sector_table map = agreeing_map();
    write_map(repository, "map.bin", map);
    ASSERT_EQ(git(repository, {"add", "."}).status, 0);
    const process_result committed = git(repository, {"commit", "-q", "-m", "the mod's map"});
    ASSERT_EQ(committed.status, 0) << committed.err;

    map[35].way_east = road_way;
    map[200].red_shirts = 12;
    write_map(repository, "map.bin", map);
    const process_result diff = git(repository, {"diff"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out.find("Binary files"), std::string::npos) << diff.out;
    const auto removed = lines_starting(diff.out, '-');
    const auto added = lines_starting(diff.out, '+');
    ASSERT_EQ(removed.size(), 2u) << diff.out;
    ASSERT_EQ(added.size(), 2u) << diff.out;
    EXPECT_EQ(removed[0].rfind("-C3 ", 0), 0u) << removed[0];
    EXPECT_EQ(added[0].rfind("+C3 ", 0), 0u) << added[0];
    EXPECT_NE(added[0].find("east=\"Road\""), std::string::npos) << added[0];
    EXPECT_EQ(removed[1].rfind("-M8 ", 0), 0u) << removed[1];
    EXPECT_NE(added[1].find("red=12"), std::string::npos) << added[1];
}

// The same driver for a game executable: its mine and group lines.
TEST(hmktool_git, the_driver_shows_the_changed_mine_lines_of_an_executable) {
    temp_dir repository;
    ASSERT_NO_FATAL_FAILURE(set_up_textconv(repository, "hmk.exe"));
    const std::string exe = make_executable(repository, 5);
    ASSERT_EQ(git(repository, {"add", "."}).status, 0);
    ASSERT_EQ(git(repository, {"commit", "-q", "-m", "the game"}).status, 0);

    patch_file(exe, sheet_of(5).income_block + 4, {0x10, 0x27});  // mine 2's income: 10000
    const process_result diff = git(repository, {"diff"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    const auto removed = lines_starting(diff.out, '-');
    const auto added = lines_starting(diff.out, '+');
    ASSERT_EQ(removed.size(), 1u) << diff.out;
    ASSERT_EQ(added.size(), 1u) << diff.out;
    EXPECT_EQ(removed[0].rfind("-mine 2 ", 0), 0u) << removed[0];
    EXPECT_NE(added[0].find(" income=10000 "), std::string::npos) << added[0];
}

// A file that is neither map data nor an executable, named by the same pattern, is one line
// saying what it is: git log -p and git show stay whole.
TEST(hmktool_git, a_foreign_file_under_the_driver_is_one_line_and_git_goes_on) {
    temp_dir repository;
    ASSERT_NO_FATAL_FAILURE(set_up_textconv(repository, "*.bin"));
    write_map(repository, "map.bin", agreeing_map());
    repository.write("sound.bin", std::vector<std::uint8_t>(1000, 7));
    ASSERT_EQ(git(repository, {"add", "."}).status, 0);
    ASSERT_EQ(git(repository, {"commit", "-q", "-m", "map and sound"}).status, 0);
    sector_table map = agreeing_map();
    map[35].way_east = road_way;
    write_map(repository, "map.bin", map);
    repository.write("sound.bin", std::vector<std::uint8_t>(1200, 7));
    ASSERT_EQ(git(repository, {"commit", "-q", "-am", "both changed"}).status, 0);

    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"log", "-p"}, std::vector<std::string>{"show", "HEAD"}}) {
        const process_result run = git(repository, command);
        ASSERT_EQ(run.status, 0) << command.front() << ": " << run.err;
        const auto removed = lines_starting(run.out, '-');
        const auto added = lines_starting(run.out, '+');
        EXPECT_NE(std::find(removed.begin(), removed.end(),
                            "-(not map data nor a game executable: a file of no kind the editor "
                            "knows, 1000 bytes)"),
                  removed.end())
            << run.out;
        EXPECT_NE(std::find(added.begin(), added.end(),
                            "+(not map data nor a game executable: a file of no kind the editor "
                            "knows, 1200 bytes)"),
                  added.end())
            << run.out;
        EXPECT_NE(run.out.find("+C3 "), std::string::npos) << run.out;
    }
}

// What a file is comes from its content first, so a picture of a map's size is one line; a
// text larger than any is one line too, unread, and git goes on.
TEST(hmktool_git, textconv_names_a_file_by_its_content_and_a_text_too_large_by_its_size) {
    temp_dir dir;
    auto pcx = pcx_header({.width = 20, .height = 3});
    pcx.resize(2304, 0);
    const std::string picture = dir.write("b_map.bin", pcx);
    const std::string text = dir.path("huge.txt");
    make_sparse_file(text, std::int64_t{1} << 30);
    patch_file(text, 0, {'m', 'a', 'p', ' ', 'd', 'a', 't', 'a', '\n'});
    const struct {
        std::string file;
        std::string line;
    } cases[] = {
        {picture, "(not map data nor a game executable: a PCX picture, 2304 bytes)\n"},
        {text,
         "(not map data nor a game executable: a map data text larger than the largest one "
         "read (1048576 bytes), 1073741824 bytes)\n"},
    };
    for (const auto& c : cases) {
        const process_result run = run_hmktool({"textconv", c.file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.line);
    }
}

}  // namespace
