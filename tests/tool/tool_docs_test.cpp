/*
 * Checks the bash completion and the manual page that the build puts beside the program. For
 * completion, a bash process sources the script, sets COMP_WORDS and COMP_CWORD as bash would,
 * calls _hmktool and prints COMPREPLY. The manual tests run each command's help and look at the
 * page twice: as man lays it out, for its width and headings, and in its source, for the help of
 * each command. They skip what needs help2man or man where these are not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tool_runs.h"

namespace {

// The names are joined without a separator, so HMK_PROGRAM_DIR has to end in a slash.
const std::string completion_script = std::string(HMK_PROGRAM_DIR) + "hmktool.bash";
const std::string manual_page = std::string(HMK_PROGRAM_DIR) + "hmktool.1";

// What bash offers for the words typed so far (the last one being completed), with the
// completion the build put beside the program.
std::string completions(const std::string& typed) {
    // The words are split by bash itself, so `typed` must hold no quotes and no blanks within a
    // word. After a trailing blank an empty word is added: "hmktool " becomes two words with
    // COMP_CWORD 1, while "hmktool d" has two words already. The offers come back on one line,
    // joined by blanks.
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
    // Only one file in the new folder starts with "only_", so the offer must be its full path and
    // nothing else.
    EXPECT_EQ(completions("hmktool check " + dir.path("only_")), map + "\n");
}

// What bash offers for exactly these words, the last being completed, one offer a line.
std::string offers_for(const std::vector<std::string>& words) {
    // Each word is quoted, so blanks and empty words survive, but a word must not hold a single
    // quote. Unlike completions(), no empty word is added here: a caller who wants one passes "".
    std::string listed;
    for (const std::string& word : words) {
        listed += " '" + word + "'";
    }
    const std::string script = "source '" + completion_script + "'; COMP_WORDS=(" + listed +
                               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _hmktool; "
                               "printf '%s\\n' \"${COMPREPLY[@]}\"";
    return run_process({"/bin/bash", "-c", script}).out;
}

TEST(hmktool_completion, keeps_a_name_with_blanks_whole_and_completes_values_after_an_equals) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("my maps"));
    const std::string map = dir.write_text("my maps/old map.bin", "");
    EXPECT_EQ(offers_for({"hmktool", "check", dir.path("my maps/old")}), map + "\n");
    // bash splits --ignore=e at the "=".
    EXPECT_EQ(offers_for({"hmktool", "check", "m.bin", "--ignore", "=", "e"}), "edge-way\n");
    // With nothing typed after it, the "=" is itself the word being completed, and all the values
    // are offered.
    EXPECT_EQ(offers_for({"hmktool", "check", "m.bin", "--ignore", "="}),
              "way-disagrees\nedge-way\nunknown-value\n");
    EXPECT_EQ(offers_for({"hmktool", "render", "m.bin", "--scale", ""}), "1\n2\n3\n4\n");
}

// Every help, and the manual page as man shows it, fits 80 columns.
TEST(hmktool_manual, every_help_and_the_page_fit_80_columns) {
    for (const std::string command : {"", "info", "export", "import", "diff", "names", "merge",
                                      "textconv", "check", "render", "convert"}) {
        // The empty name stands for the tool's own help, which is asked for without a command.
        const process_result help =
            run_hmktool(command.empty() ? std::vector<std::string>{"--help"}
                                        : std::vector<std::string>{command, "--help"});
        ASSERT_EQ(help.status, 0) << command;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << command << ": " << line;
        }
    }
    if (!std::filesystem::exists("/usr/bin/help2man") || !std::filesystem::exists("/usr/bin/man")) {
        GTEST_SKIP() << "help2man or man is not installed";
    }
    const process_result shown =
        run_process({"/bin/sh", "-c", "MANWIDTH=80 man -l '" + manual_page + "' 2>/dev/null"});
    // Empty output would pass the loop below without checking a line.
    ASSERT_NE(shown.out, "");
    std::istringstream lines(shown.out);
    for (std::string line; std::getline(lines, line);) {
        // man draws a hyphenation point as a three-byte character.
        std::size_t columns = 0;
        for (const char c : line) {
            // Counts characters, not bytes: in UTF-8 each byte after a character's first has the
            // form 10xxxxxx. The bytes E2 80 90 thus count as 1 + 0 + 0 columns.
            columns += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
        }
        EXPECT_LE(columns, 80u) << line;
    }
    for (const std::string section :
         {"DESCRIPTION", "COMMANDS", "TEXT FORMAT", "EXIT STATUS", "FILES", "EXAMPLES"}) {
        // The line breaks on both sides make it a heading on a line of its own, not the same word
        // within a sentence.
        EXPECT_NE(shown.out.find("\n" + section + "\n"), std::string::npos) << section;
    }
}

// The manual page is made from the same help: every command's usage stands in it.
TEST(hmktool_manual, holds_the_help_of_every_command) {
    if (!std::filesystem::exists("/usr/bin/help2man")) {
        GTEST_SKIP() << "help2man is not installed (scripts/install-deps installs it)";
    }
    // This is the page's source, not what man shows, so headings are looked for as .SS requests.
    const std::string page = read_text(manual_page);
    EXPECT_NE(page.find(".TH HMKTOOL \"1\""), std::string::npos);
    for (const std::string command : {"info", "export", "import", "diff", "names", "merge",
                                      "textconv", "check", "render", "convert"}) {
        EXPECT_NE(page.find(".SS " + command + "\n"), std::string::npos) << command;
        EXPECT_NE(page.find("Usage: hmktool " + command), std::string::npos) << command;
    }
    // Hyphens in options are written as \- in the page's source, so the plain spelling would not
    // be found.
    EXPECT_NE(page.find("\\-\\-changed\\-from"), std::string::npos);
}

}  // namespace
