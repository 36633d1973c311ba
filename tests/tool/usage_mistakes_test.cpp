#include <gtest/gtest.h>

#include <fstream>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// Each mistake a hurried user makes, and the answer that names what was meant. Nothing is
// written and the status is 2.
TEST(hmktool_mistakes, each_mistake_is_answered_with_what_fits) {
    temp_dir dir;
    const std::string map = write_map(dir, "m.bin", agreeing_map());
    const std::string exe = make_executable(dir, 3);
    const std::string text = dir.write_text("m.txt", run_hmktool({"export", map}).out);
    const struct {
        std::vector<std::string> line;
        std::string answer;
    } mistakes[] = {
        {{"exprot", map}, "hmktool: no command \"exprot\"; did you mean \"export\"?"},
        {{"export", map, "--otuput", dir.path("x.txt")},
         "hmktool: export: no option --otuput; did you mean --output?"},
        {{"check", map, "--ignore", "way-disagree"}, "did you mean \"way-disagrees\"?"},
        {{"check", map, "--ignore=edg"}, "did you mean \"edge-way\"?"},
        {{"render", map, "-o", dir.path("r.png"), "--scale", "x2"}, "did you mean \"2\"?"},
        {{"names", "town"}, "did you mean \"towns\"?"},
        // A binary given where a text is wanted, and the reverse, with the command that fits.
        {{"import", exe, "-o", dir.path("basic.txt")},
         exe + ": a game executable, build HMK v.1.02 DE, not a text; `hmktool export " + exe +
             "` writes the text of its mines and groups"},
        {{"import", map, "-o", dir.path("x.bin")},
         map + ": a map data file (2,304 bytes), not a text; `hmktool export " + map +
             "` writes its text"},
        {{"export", text},
         text + ": already a map data text; `hmktool import " + text +
             " -o MAP.bin` turns it into bytes"},
        // One wording for a file that is not there, the map picture's included.
        {{"render", map, "-o", dir.path("r.png"), "--picture", dir.path("no.pcx")},
         "hmktool: " + dir.path("no.pcx") + ": cannot be read: No such file or directory"},
        {{"diff", map, dir.path("no.bin")},
         "hmktool: " + dir.path("no.bin") + ": cannot be read: No such file or directory"},
    };
    for (const auto& m : mistakes) {
        const process_result run = run_hmktool(m.line);
        EXPECT_EQ(run.status, 2) << m.line.front();
        EXPECT_NE(run.err.find(m.answer), std::string::npos) << m.line.front() << ": " << run.err;
        EXPECT_EQ(run.out, "") << m.line.front();
    }
    EXPECT_FALSE(std::ifstream(dir.path("basic.txt")).good());
    EXPECT_FALSE(std::ifstream(dir.path("x.txt")).good());
}

}  // namespace
