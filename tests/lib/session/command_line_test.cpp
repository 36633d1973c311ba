/*
 * Checks how command line arguments become an ordered list of files to open. The first test turns
 * single values into paths. The second runs whole argument lists through command_line_steps, whose
 * expected paths follow the same rule against the same folder. Both are tables, and a failure
 * prints the row it came from.
 */
#include "lib/session/command_line.h"

#include <gtest/gtest.h>

namespace {

// Ends in a slash because the expected paths are this text followed directly by the value.
const std::string program_dir = "/opt/hmktlx/";

// A leading slash keeps a value as it is. Other values are appended to the folder as text, without
// tidying: the dots of ../maps/my.bin stay, and an empty value gives the folder itself.
TEST(command_line, resolves_values_against_the_program_folder) {
    const struct {
        std::string value;
        std::string path;
    } cases[] = {
        {"my.bin", "/opt/hmktlx/my.bin"},
        {"maps/my.bin", "/opt/hmktlx/maps/my.bin"},
        {"../maps/my.bin", "/opt/hmktlx/../maps/my.bin"},
        {"/maps/my.bin", "/maps/my.bin"},
        {"/", "/"},
        {"", "/opt/hmktlx/"},
        // Neither a drive letter nor a backslash means anything special on this host.
        {"D:\\maps\\my.bin", "/opt/hmktlx/D:\\maps\\my.bin"},
        {"\\maps\\my.bin", "/opt/hmktlx/\\maps\\my.bin"},
        {"-bin", "/opt/hmktlx/-bin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve_path(c.value, program_dir), c.path) << c.value;
    }
}

TEST(command_line, takes_options_with_their_values_left_to_right) {
    using opt = command_option;
    using args = std::vector<std::string>;
    // An option uses up two arguments, anything else one. In -exe -bin my.bin, the text -bin is
    // the value of -exe, and my.bin is then skipped alone, so one step comes out.
    const struct {
        const char* what;
        args arguments;
        std::vector<command_line_step> steps;
    } cases[] = {
        {"no arguments", {}, {}},
        {"a relative value", {"-bin", "my.bin"}, {{opt::bin, "/opt/hmktlx/my.bin"}}},
        {"a full path", {"-bin", "/maps/my.bin"}, {{opt::bin, "/maps/my.bin"}}},
        {"all three",
         {"-exe", "hmk.exe", "-bin", "my.bin", "-pcx", "/p/b_map.pcx"},
         {{opt::exe, "/opt/hmktlx/hmk.exe"},
          {opt::bin, "/opt/hmktlx/my.bin"},
          {opt::pcx, "/p/b_map.pcx"}}},
        {"an option without a value", {"-exe"}, {}},
        {"a file name alone", {"my.bin"}, {}},
        {"an option as the last argument",
         {"-bin", "my.bin", "-pcx"},
         {{opt::bin, "/opt/hmktlx/my.bin"}}},
        {"an option taken as the value of the one before",
         {"-exe", "-bin", "my.bin"},
         {{opt::exe, "/opt/hmktlx/-bin"}}},
        {"an unknown argument is skipped",
         {"-x", "-bin", "my.bin"},
         {{opt::bin, "/opt/hmktlx/my.bin"}}},
        {"capitals are no option", {"-EXE", "hmk.exe", "-Bin", "my.bin"}, {}},
        {"a value skipped alone is not an option",
         {"my.bin", "-pcx", "p.pcx"},
         {{opt::pcx, "/opt/hmktlx/p.pcx"}}},
        {"a repeated option opens both in turn",
         {"-bin", "a.bin", "-bin", "b.bin"},
         {{opt::bin, "/opt/hmktlx/a.bin"}, {opt::bin, "/opt/hmktlx/b.bin"}}},
        {"an empty value", {"-bin", ""}, {{opt::bin, "/opt/hmktlx/"}}},
        {"options are whole arguments", {"-bin=my.bin", "x", "-binx", "y"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(command_line_steps(c.arguments, program_dir), c.steps) << c.what;
    }
}

}  // namespace
