#include <gtest/gtest.h>

#include "lib/map/map_text.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// A shell line run by bash, with hmktool's path, quoted for the shell (a checkout's folder may
// hold blanks), in place of "{hmktool}".
process_result shell(std::string line) {
    const std::string name = "{hmktool}";
    line.replace(line.find(name), name.size(), shell_quoted(HMKTOOL));
    return run_process({"/bin/bash", "-c", line});
}

// Every command that reads a file reads a stream alike: "-" from a pipe, /dev/stdin, a
// process substitution; the output is the one the file gives.
TEST(hmktool_stream_input, every_reading_command_takes_a_pipe_stdin_or_a_substitution) {
    temp_dir dir;
    sector_table changed = agreeing_map();
    changed[35].way_east = 1;
    const std::string map = write_map(dir, "map.bin", changed);
    const std::string base = write_map(dir, "base.bin", agreeing_map());
    const std::string text = dir.write_text("map.txt", map_data_text(changed));
    // In the test's own folder: the lines below are shell words, and a checkout may lie in a
    // folder whose name holds blanks.
    const std::string picture =
        dir.write("picture.pcx", read_file(HMK_PICTURE_FIXTURES "netpbm_256.pcx"));
    // Each command with the file as X, and what it reads.
    struct row {
        std::string line;
        std::string file;
    };
    const row rows[] = {
        {"{hmktool} export X", map},
        {"{hmktool} import X -o -", text},
        {"{hmktool} diff " + base + " X", map},
        {"{hmktool} diff X " + base, text},
        {"{hmktool} check X --reference " + base, map},
        {"{hmktool} info X", text},
        {"{hmktool} merge " + base + " X " + base + " -o -", map},
        {"{hmktool} convert X -", picture},
    };
    for (const row& r : rows) {
        const auto with = [&r](const std::string& input) {
            std::string line = r.line;
            return line.replace(line.find(" X"), 2, " " + input);
        };
        const process_result expected = shell(with(r.file));
        ASSERT_NE(expected.out, "") << with(r.file) << ": " << expected.err;
        // info and check name what they read: the stream's name stands where the file's did.
        const auto described = [](std::string out, const std::string& name) {
            for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
                if (out.compare(at, name.size() + 1, name + ":") == 0) {
                    out.replace(at, name.size(), "X");
                }
                if (out.find('\n', at) == std::string::npos) {
                    break;
                }
            }
            return out;
        };
        const std::pair<std::string, std::string> streams[] = {
            {"cat " + r.file + " | " + with("-"), "-"},
            {"cat " + r.file + " | " + with("/dev/stdin"), "/dev/stdin"},
            {with("<(cat " + r.file + ")"), "/dev/fd/"},
        };
        for (const auto& [stream, name] : streams) {
            const process_result run = shell(stream);
            EXPECT_EQ(run.status, expected.status) << stream << ": " << run.err;
            // A process substitution's name ends in the descriptor's number.
            const std::string shown = run.out.rfind(name, 0) == 0 && name == "/dev/fd/"
                                          ? run.out.substr(0, run.out.find(':'))
                                          : name;
            EXPECT_EQ(described(run.out, shown), described(expected.out, r.file)) << stream;
        }
    }
}

TEST(hmktool_stream_input, a_stream_is_read_no_further_than_the_largest_file_it_may_be) {
    // An endless stream is refused once it is longer than any game executable or text.
    const process_result endless = shell("{hmktool} export /dev/zero");
    EXPECT_EQ(endless.status, 2);
    EXPECT_NE(endless.err.find("/dev/zero: cannot be read: the stream holds more than"),
              std::string::npos)
        << endless.err;
    // A stream of the size of a map data file is one.
    const process_result short_stream = shell("head -c 2304 /dev/zero | {hmktool} export -");
    EXPECT_EQ(short_stream.status, 0) << short_stream.err;
    EXPECT_NE(short_stream.out.find("\nP16 "), std::string::npos);
}

TEST(hmktool_stream_input, a_file_that_cannot_be_read_is_named_with_the_system_s_reason) {
    temp_dir dir;
    const std::string missing = dir.path("missing.bin");
    const process_result run = run_hmktool({"export", missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "hmktool: " + missing + ": cannot be read: No such file or directory\n");
    const process_result folder = run_hmktool({"diff", dir.dir(), missing});
    EXPECT_EQ(folder.err, "hmktool: " + dir.dir() + ": cannot be read: Is a directory\n");
}

}  // namespace
