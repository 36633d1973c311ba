/*
 * Builds and runs the command lines the tool tests need, and reads and writes their files. Both
 * ways of starting hmktool put the caller's arguments last and hand run_process the same three
 * variable names, so no display or Qt platform reaches the child. For the other user, the
 * constructor makes the copies that run() starts; each early return leaves a reason in why_not_
 * and no copy to run.
 */
#include "tool_runs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/map/map_data.h"
#include "support/unprivileged.h"

process_result run_hmktool(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {HMKTOOL};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_process(line, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

std::string default_map_path() {
    return std::string(HMK_PROGRAM_DIR) + "tlx_add.dat";
}

std::string write_map(const temp_dir& dir, const std::string& name, const sector_table& sectors) {
    const map_bytes bytes = map_data_bytes(sectors);
    return dir.write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

process_result git(const temp_dir& repository, std::vector<std::string> arguments) {
    // git takes -C and -c only before its subcommand, so they go in front; the name and address
    // hold for this one run.
    arguments.insert(arguments.begin(),
                     {"/usr/bin/git", "-C", repository.dir(), "-c", "user.name=Modder", "-c",
                      "user.email=modder@example.org"});
    return run_process(arguments);
}

hmktool_for_another_user::hmktool_for_another_user() {
    if (::geteuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv")) {
        why_not_ = "needs root and setpriv to run hmktool as another user";
        return;
    }
    namespace fs = std::filesystem;
    fs::permissions(folder_.dir(), fs::perms(0755));
    const std::string closed = folder_others_cannot_enter(folder_.path("hmktool"));
    if (!closed.empty()) {
        why_not_ = "the user nobody cannot enter " + closed +
                   ", on the way to the temporary folders (TMPDIR chooses another)";
        return;
    }
    // hmktool loads its module from its own folder, by the name the build gives it.
    fs::copy_file(HMKTOOL, folder_.path("hmktool"));
    fs::copy_file(HMK_QT_MODULE, folder_.path(fs::path(HMK_QT_MODULE).filename().string()));
}

process_result hmktool_for_another_user::run(const std::vector<std::string>& arguments) const {
    // Without --clear-groups the child would keep root's supplementary groups.
    std::vector<std::string> line = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                     "--clear-groups", folder_.path("hmktool")};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_process(line, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and reopens
        // them: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
