/*
 * Builds one quoted shell line for hmktool, runs it without display variables and with empty
 * standard input, then reads its two output streams back from files.
 */
#include "run_tool.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Only a single quote is special between single quotes, so it closes, escapes and reopens them:
// a'b becomes 'a'\''b'.
std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tool_run run_hmktool(const temp_dir& dir, const std::vector<std::string>& arguments) {
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + shell_quoted(HMK_TOOL_PATH);
    for (const std::string& argument : arguments) {
        command += " " + shell_quoted(argument);
    }
    const std::string out = dir.path("tool.out");
    const std::string err = dir.path("tool.err");
    command += " >" + shell_quoted(out) + " 2>" + shell_quoted(err) + " </dev/null";
    const int raw = std::system(command.c_str());
    tool_run run;
    // The raw value is a wait status, not an exit code; -1 marks a run that did not exit normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_text(out);
    run.err = read_text(err);
    return run;
}

std::string default_map_path() {
    return std::string(HMK_PROGRAM_FOLDER) + "/tlx_add.dat";
}
