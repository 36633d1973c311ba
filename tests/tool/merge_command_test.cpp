/*
 * Runs hmktool's merge command and checks its exit status, output and error text. Each test puts
 * its inputs in a temporary folder and passes them in the order base, ours, theirs, with -o naming
 * the output and a dash meaning standard output. Expected maps are built in memory, while merged
 * basic data is checked by running diff on it. Status 0 means merged, 1 a conflict and 2 a
 * refusal.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "lib/map/map_text.h"
#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// Each side in its own form: the merge writes OURS's form, wherever OUT is.
TEST(hmktool_merge, writes_the_form_of_ours_from_sides_in_either_form) {
    temp_dir dir;
    const sector_table base = agreeing_map();
    sector_table ours = base;
    // The sides change different entries, 2 here and 3 in theirs, so both changes can be kept
    // without a conflict.
    ours[2].extra = 1;
    sector_table theirs = base;
    theirs[3].extra = 2;
    sector_table expected = ours;
    expected[3].extra = 2;
    const std::string base_bin = write_map(dir, "base.bin", base);
    const std::string ours_text = dir.write_text("ours.txt", map_data_text(ours));
    const std::string theirs_bin = write_map(dir, "theirs.bin", theirs);

    const process_result as_text =
        run_hmktool({"merge", base_bin, ours_text, theirs_bin, "-o", dir.path("out.txt")});
    ASSERT_EQ(as_text.status, 0) << as_text.err;
    EXPECT_EQ(as_text.out, "");
    EXPECT_EQ(read_text(dir.path("out.txt")), map_data_text(expected));

    // The same files in rotated roles: ours is now the binary file, so bytes are expected. Entry 2
    // goes from 1 back to the base map's value on both sides, and entry 3 becomes 2 in ours alone.
    const process_result as_bytes =
        run_hmktool({"merge", ours_text, theirs_bin, base_bin, "-o", "-"});
    ASSERT_EQ(as_bytes.status, 0) << as_bytes.err;
    sector_table swapped = theirs;  // base ours, ours theirs, theirs base: theirs undoes ours
    swapped[2].extra = base[2].extra;
    const map_bytes bytes = map_data_bytes(swapped);
    // Built from the iterator range, so zero bytes in the map count in the comparison.
    EXPECT_EQ(as_bytes.out, std::string(bytes.begin(), bytes.end()));
}

// The mines and groups of two texts merge as a map does; with the merged text on standard
// output, a conflict goes to standard error.
TEST(hmktool_merge, basic_data_texts_merge_and_keep_the_build_ours_names) {
    temp_dir dir;
    const std::string exe = make_executable(dir, 3);
    const std::string base = run_hmktool({"export", exe}).out;
    // Stops here if the export gave no mines, since the edits below search this text.
    ASSERT_NE(base.find("mine 2 "), std::string::npos);
    // The text with the number after the first `key` (" black=" is group 1's) set to `value`.
    auto changed = [&base](const std::string& key, const std::string& value) {
        std::string text = base;
        // The key must occur in the text: a failed find would make this offset meaningless. The
        // value runs to the next space, so " income=500 " would become " income=77 ".
        const std::size_t at = text.find(key) + key.size();
        text.replace(at, text.find(' ', at) - at, value);
        return text;
    };
    const std::string ours = changed(" black=", "9");
    const std::string theirs = changed(" income=", "77");
    dir.write_text("base.txt", base);
    dir.write_text("ours.txt", ours);
    dir.write_text("theirs.txt", theirs);
    const process_result merged = run_hmktool(
        {"merge", dir.path("base.txt"), dir.path("ours.txt"), dir.path("theirs.txt"), "-o", "-"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out.substr(0, merged.out.find('\n')), base.substr(0, base.find('\n')));
    // diff reads files, so the captured output is saved first. Its status 1 below means that
    // differences were found.
    dir.write_text("merged.txt", merged.out);
    const process_result listed =
        run_hmktool({"diff", dir.path("base.txt"), dir.path("merged.txt")});
    EXPECT_EQ(listed.status, 1);
    EXPECT_NE(listed.out.find("mine 1 income: "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("group 1 "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find(" black: "), std::string::npos) << listed.out;

    const std::string clash = changed(" income=", "78");
    dir.write_text("clash.txt", clash);
    // theirs.txt takes the place of ours here, hence "ours 77, theirs 78" in the message.
    const process_result conflicted = run_hmktool(
        {"merge", dir.path("base.txt"), dir.path("theirs.txt"), dir.path("clash.txt"), "-o", "-"});
    EXPECT_EQ(conflicted.status, 1);
    EXPECT_NE(conflicted.err.find("mine 1 income: base "), std::string::npos) << conflicted.err;
    EXPECT_NE(conflicted.err.find(", ours 77, theirs 78"), std::string::npos) << conflicted.err;
}

TEST(hmktool_merge, refuses_sides_of_different_data_and_an_executable_to_write_into) {
    temp_dir dir;
    const std::string map = write_map(dir, "map.bin", agreeing_map());
    const std::string exe = make_executable(dir, 3);
    const std::string text = dir.write_text("basic.txt", run_hmktool({"export", exe}).out);
    struct merge_refusal {
        std::vector<std::string> line;
        std::string said;
    };
    // In turn: a map against basic data, an executable as ours, and an output that is also an
    // input.
    const merge_refusal refusals[] = {
        {{"merge", map, text, text, "-o", "-"}, "hold different data"},
        {{"merge", text, exe, text, "-o", dir.path("out")}, "merge writes basic data only as text"},
        {{"merge", map, map, map, "-o", map}, "not replaced: it is the command's own input"},
    };
    for (const merge_refusal& row : refusals) {
        const process_result run = run_hmktool(row.line);
        EXPECT_EQ(run.status, 2) << row.said;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
    }
    // The executable row names this new file, and its refusal must not leave one behind.
    EXPECT_FALSE(std::ifstream(dir.path("out")).good());
}

}  // namespace
