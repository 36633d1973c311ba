#include <gtest/gtest.h>

#include <filesystem>

#include "tool_runs.h"

namespace {

const std::string completion_script = std::string(HMK_PROGRAM_DIR) + "hmktool.bash";
const std::string manual_page = std::string(HMK_PROGRAM_DIR) + "hmktool.1";

// What bash offers for the words typed so far (the last one being completed), with the
// completion the build put beside the program.
std::string completions(const std::string& typed) {
    const std::string script = "source '" + completion_script + "'; COMP_WORDS=(" + typed +
                               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                               "[[ '" +
                               typed +
                               "' == *' ' ]] && { COMP_WORDS+=(''); "
                               "COMP_CWORD=$((COMP_CWORD + 1)); }; "
                               "_hmktool; echo \"${COMPREPLY[*]}\"";
    return run_process({"/bin/bash", "-c", script}).out;
}

TEST(hmktool_completion, offers_the_commands_their_options_and_the_values_they_take) {
    ASSERT_TRUE(std::filesystem::exists(completion_script));
    const struct {
        std::string typed;
        std::string offered;
    } cases[] = {
        {"hmktool d", "diff\n"},
        {"hmktool ",
         "info export import diff names merge textconv check render convert -h --help --version "
         "--help-all\n"},
        {"hmktool render m.bin --s", "--scale\n"},
        {"hmktool check m.bin --ignore ", "way-disagrees edge-way unknown-value\n"},
        {"hmktool check m.bin --ignore e", "edge-way\n"},
        {"hmktool names t", "types towns\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(completions(c.typed), c.offered) << c.typed;
    }
}

TEST(hmktool_completion, completes_file_names_where_a_file_is_named) {
    temp_dir dir;
    const std::string map = dir.write_text("only_map.bin", "");
    EXPECT_EQ(completions("hmktool check " + dir.path("only_")), map + "\n");
}

// The manual page is made from the same help: every command's usage stands in it.
TEST(hmktool_manual, holds_the_help_of_every_command) {
    if (!std::filesystem::exists("/usr/bin/help2man")) {
        GTEST_SKIP() << "help2man is not installed (scripts/install-deps installs it)";
    }
    const std::string page = read_text(manual_page);
    EXPECT_NE(page.find(".TH HMKTOOL \"1\""), std::string::npos);
    for (const std::string command :
         {"info", "export", "import", "diff", "names", "check", "render", "convert"}) {
        EXPECT_NE(page.find(".SS " + command + "\n"), std::string::npos) << command;
        EXPECT_NE(page.find("Usage: hmktool " + command), std::string::npos) << command;
    }
    EXPECT_NE(page.find("\\-\\-changed\\-from"), std::string::npos);
}

}  // namespace
