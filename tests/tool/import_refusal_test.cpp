/*
 * Runs `hmktool import` on input it must refuse and checks the exit status 2, the words on stderr
 * and that the target is as it was before. Two tests export a good text, spoil one passage at a
 * time and hand the variants to expect_refusals, which tries them one after the other against a
 * single target. The other two keep the text good and use a bad target, or feed files and a stream
 * that import refuses by size or kind. Each test works in its own temp_dir.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "support/pcx_samples.h"
#include "tool_runs.h"

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

struct refusal {
    const char* what;
    std::string from;  // a part of the exported text
    std::string to;    // what the user made of it
    // The middle of the stderr line: expect_refusals puts the program name and the text's path
    // before it and "; nothing was written" after it.
    std::string message;
};

// Runs import on each faulty text and checks that it names the fault and writes nothing.
void expect_refusals(const temp_dir& dir, const std::string& good, const std::string& target,
                     const std::vector<refusal>& refusals) {
    // Taken once before the loop: a target changed by an early refusal still differs from these
    // bytes in each later round.
    const bool existed = std::filesystem::exists(target);
    const std::vector<std::uint8_t> before =
        existed ? read_file(target) : std::vector<std::uint8_t>{};
    for (const refusal& r : refusals) {
        // Each round starts again from the good text, so the faults do not add up and the message
        // can concern this row's fault alone.
        const std::string text = dir.write_text("faulty.txt", replaced(good, r.from, r.to));
        const process_result run = run_hmktool({"import", text, "-o", target});
        EXPECT_EQ(run.status, 2) << r.what;
        // The whole of stderr is compared, so a second message or a missing newline fails too.
        EXPECT_EQ(run.err, "hmktool: " + text + ": " + r.message + "; nothing was written\n")
            << r.what;
        EXPECT_EQ(std::filesystem::exists(target), existed) << r.what;
        if (existed) {
            // EXPECT_TRUE around the comparison keeps the bytes of both files, which may be a
            // whole executable, out of the failure message.
            EXPECT_TRUE(read_file(target) == before) << r.what;
        }
        EXPECT_FALSE(std::filesystem::exists(target + ".bak")) << r.what;
    }
}

}  // namespace

TEST(tool_import, refuses_a_faulty_map_data_text_with_its_line_and_writes_nothing) {
    temp_dir dir;
    const process_result exported = run_hmktool({"export", dir.write("map.bin", chosen_map())});
    ASSERT_EQ(exported.status, 0);
    const std::string& good = exported.out;
    // Exported: three comment lines and the heading, then A1 on line 5; chosen_map gives A1
    // the type Swamp, 3 red shirts and the carried byte 255.
    const std::vector<refusal> refusals = {
        {"a misspelt type", "type=\"Swamp\"", "type=\"Swam\"",
         "line 5: found type=\"Swam\", expected a sector type name in quotes or a number 0..255; "
         "did you mean \"Swamp\"?"},
        {"a count beyond a byte", "red=3 ", "red=256 ",
         "line 5: found red=256, expected a number 0..255"},
        {"a field missing", " extra=255", "",
         "line 5: found no extra=, expected extra=a number 0..255"},
        {"sectors out of order", "\nA2 ", "\nA5 ", "line 6: found A5, expected sector A2"},
        {"the heading changed", "\nmap data\n", "\nmap date\n",
         "line 4: found \"map date\", expected the heading \"map data\" or \"basic data\""},
        {"the text cut short", "\nP16 ", "\n# P16 ",
         "line 259: found the end of the text, expected sector P16"},
    };
    // A new file is not made, and an existing one keeps its bytes.
    expect_refusals(dir, good, dir.path("new.bin"), refusals);
    // 2304 bytes are 256 sectors of 9 bytes, a full map data file. The filler 9 differs from the
    // 255 that the good text carries for A1, so an import that wrote after all would show.
    expect_refusals(dir, good, dir.write("old.bin", std::vector<std::uint8_t>(2304, 9)), refusals);
}

TEST(tool_import, refuses_a_faulty_basic_data_text_and_leaves_the_executable_alone) {
    temp_dir dir;
    const std::string exe = make_executable(dir, 2);
    const process_result exported = run_hmktool({"export", exe});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string& good = exported.out;
    // Exported: two comment lines, the heading on line 3, mine 1 on line 4; a sparse
    // executable holds zero everywhere, so every mine lies off the map.
    const std::vector<refusal> refusals = {
        {"an income beyond 32 bits", "mine 3 column=0 row=0 town=\"No Town\" income=0",
         "mine 3 column=0 row=0 town=\"No Town\" income=3999999999",
         "line 6: found income=3999999999, expected a whole number -2147483648..2147483647"},
        {"a sector off the grid", "mine 1 column=0 row=0", "mine 1 sector=A17",
         "line 4: found sector=A17, expected a sector A1..P16"},
        {"a group's label", "label=\"M3, M4 & M5\"", "label=\"M3 & M4\"",
         "line 15: found label=\"M3 & M4\", expected the label of group 4, \"M3, M4 & M5\""},
        {"a group missing", "group 27 ", "# group 27 ",
         "line 37: found the end of the text, expected group 27"},
    };
    // The target is the executable the text came from, so `existed` is true and its full contents
    // are compared after each refusal.
    expect_refusals(dir, good, exe, refusals);
}

TEST(tool_import, writes_basic_data_only_into_an_existing_executable_of_a_known_build) {
    temp_dir dir;
    // The text is a good one from build 4, so whatever import refuses below is due to the target.
    const process_result exported =
        run_hmktool({"export", make_executable(dir, 4), "-o", dir.path("basic.txt")});
    ASSERT_EQ(exported.status, 0) << exported.err;

    const std::string unknown = dir.path("unknown.exe");
    make_sparse_file(unknown, sheet_of(4).file_size);  // the size, but no signature
    const std::vector<std::pair<std::string, std::string>> targets = {
        {dir.path("missing.exe"), "cannot be opened"},
        {unknown, "not a game executable of a known build: it has the size of HMK v.1.05 DE"},
    };
    for (const auto& [target, reason] : targets) {
        // The two targets differ here: missing.exe must not be created, and unknown.exe must not
        // disappear.
        const bool existed = std::filesystem::exists(target);
        const process_result run = run_hmktool({"import", dir.path("basic.txt"), "-o", target});
        EXPECT_EQ(run.status, 2) << target;
        // Looks for parts of the message, unlike expect_refusals: the target's path with the
        // reason, and the assurance that nothing was written.
        EXPECT_NE(run.err.find(target + ": " + reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
        EXPECT_EQ(std::filesystem::exists(target), existed);
        EXPECT_FALSE(std::filesystem::exists(target + ".bak"));
    }
    // The file was made sparse and so reads as zeros; a single byte written by import would break
    // the equality.
    EXPECT_TRUE(read_file(unknown) == std::vector<std::uint8_t>(sheet_of(4).file_size, 0));
}

// A text is read only up to the largest of its form, a file of another kind not at all: a
// sparse gigabyte behind a heading, an endless stream or a picture are refused at once.
TEST(tool_import, refuses_a_text_larger_than_its_form_and_a_file_of_another_kind) {
    temp_dir dir;
    const std::string huge_map = dir.path("huge.txt");
    make_sparse_file(huge_map, std::int64_t{1} << 30);
    // The heading overwrites the first bytes and leaves the size at 1 << 30 = 1073741824, so
    // import knows the form and can refuse by that form's limit.
    patch_file(huge_map, 0, {'m', 'a', 'p', ' ', 'd', 'a', 't', 'a', '\n'});
    const std::string huge_basic = dir.path("basic.txt");
    // 256 << 10 is 262144, the largest basic data text read; one byte more is the smallest size
    // that must be refused.
    make_sparse_file(huge_basic, (std::int64_t{256} << 10) + 1);
    patch_file(huge_basic, 0, {'b', 'a', 's', 'i', 'c', ' ', 'd', 'a', 't', 'a', '\n'});
    const std::string picture = dir.write("b_map.pcx", pcx_header({.width = 20, .height = 3}));
    const std::string map = dir.write("map.bin", chosen_map());
    const std::string target = dir.path("out.bin");
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {huge_map, huge_map + ": a map data text of 1073741824 bytes, more than the largest one "
                              "read (1048576 bytes)"},
        {huge_basic, huge_basic + ": a basic data text of 262145 bytes, more than the largest "
                                  "one read (262144 bytes)"},
        {picture, picture + ": a PCX picture, not a text written by export"},
        {map, map + ": a map data file (2,304 bytes), not a text; `hmktool export " + map +
                  "` writes its text"},
    };
    for (const auto& c : cases) {
        const process_result run = run_hmktool({"import", c.text, "-o", target});
        EXPECT_EQ(run.status, 2) << c.text;
        // These messages are complete as listed: they end without the "; nothing was written" that
        // a fault inside a text brings.
        EXPECT_EQ(run.err, "hmktool: " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // The shell supplies the redirection, and "-" makes import read its standard input. /dev/zero
    // has no end and no size to ask for, so the run returns only because import stops reading at
    // its limit of 1048576 bytes.
    const process_result endless = run_process(
        {"/bin/bash", "-c",
         shell_quoted(HMKTOOL) + " import - -o " + shell_quoted(target) + " < /dev/zero"});
    EXPECT_EQ(endless.status, 2);
    EXPECT_EQ(endless.err,
              "hmktool: -: cannot be read: the stream holds more than 1048576 bytes, more than "
              "any file this command reads\n");
    EXPECT_FALSE(std::filesystem::exists(target));
}
