/*
 * Guards an output path before a command writes to it. lock_output is taken first and held by the
 * caller; check_output then decides whether an existing file may be replaced. Without force it
 * looks for a reason to keep the file: an input of the command, a file that belongs to the
 * program, or content of another kind. With force those reasons are skipped, and a game executable
 * of a known build gets a backup instead.
 */
#include "programs/hmktool/output_guard.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <array>
#include <optional>

#include "lib/exe/detection.h"
#include "lib/exe/executable_backup.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"
#include "lib/io/same_file.h"
#include "lib/kind/file_kind.h"
#include "programs/hmktool/map_file.h"
#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    // A path that stat cannot reach for whatever reason counts as absent; stat follows links, so a
    // link to a missing file does too.
    return ::stat(path.c_str(), &info) == 0;
}

// What ./run puts beside the program besides the data files, each with what a user calls it.
struct shipped_file {
    const char* name;
    const char* what;
};
constexpr std::array<shipped_file, 5> shipped_beside = {{
    {"hmktlx", "the editor"},
    {qt_module_name, "hmktool's Qt module"},
    {readme_name, "the editor's user's guide"},
    {"hmktool.bash", "hmktool's bash completion"},
    {"hmktool.1", "hmktool's manual page"},
}};

// The program and the files beside it. A new default data file may be what the user wants;
// replacing the programs, the guide or the session file with a map or a picture is a
// mixed-up argument.
std::optional<kept_file> shipped_with_program(const std::string& path) {
    const std::string program = program_file();
    // The host may be unable to name the running program; the comparison is then skipped and the
    // files in its folder are still checked.
    if (!program.empty() && same_file(path, program)) {
        return kept_file{"hmktool itself", false};
    }
    const std::string folder = program_folder();
    for (const char* name : required_files) {
        if (same_file(path, folder + name)) {
            // The flag is true for these files alone in this function, so the refusal mentions
            // --force for them and not for the others.
            return kept_file{std::string("the editor's data file ") + name, true};
        }
    }
    for (const shipped_file& file : shipped_beside) {
        if (same_file(path, folder + file.name)) {
            return kept_file{std::string(file.what) + " " + file.name, false};
        }
    }
    if (same_file(path, folder + session_file_name)) {
        return kept_file{std::string("the editor's session file ") + session_file_name, false};
    }
    return std::nullopt;
}

std::optional<kept_file> reason_to_keep(const output_to_write& write) {
    // The inputs are compared first, so a file that is both an input and a shipped file is
    // reported as the input. same_file is used rather than comparing the path texts.
    for (const std::string& input : write.inputs) {
        if (same_file(write.output, input)) {
            return kept_file{"the command's own input " + input, false};
        }
    }
    if (auto shipped = shipped_with_program(write.output)) {
        return shipped;
    }
    byte_file file;
    if (!file.open_for_reading(write.output)) {
        return std::nullopt;  // what cannot be read is left to the writer to report
    }
    file_source source(file);
    // The kind is found before the file is closed, because source reads through it.
    auto kind = kind_to_keep(source, write.output, write.kind);
    close_checked(file);
    return kind;
}

// The known build of the executable at the path, or -1.
int build_of_executable(const std::string& path) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        return -1;
    }
    file_source source(file);
    const int build = detect_build(source);
    close_checked(file);
    return build;
}

}  // namespace

void check_output(const output_to_write& write) {
    // A new file replaces nothing, so neither the reasons nor the backup apply.
    if (!exists(write.output)) {
        return;
    }
    if (!write.force) {
        if (const auto kept = reason_to_keep(write)) {
            throw tool_error(write.output + ": not replaced: it is " + kept->what +
                             "; nothing was written" +
                             (kept->force_may_be_meant ? " (--force replaces it)" : ""));
        }
        return;
    }
    // build_of_executable gives -1 for a file it cannot open or does not know, and such a file is
    // replaced without a backup. If the backup fails, the error is raised before anything is
    // written.
    if (const int build = build_of_executable(write.output); build > 0) {
        if (const auto failure = keep_executable_backup(write.output, build)) {
            throw tool_error(write.output + ": " + *failure + "; nothing was written");
        }
    }
}

file_lock lock_output(const std::string& path) {
    if (is_standard_output(path)) {
        // Standard output gets an empty lock, so callers can hold the result in the same way for
        // both kinds of output.
        return {};
    }
    try {
        // The caller must keep the returned lock until it has written. A failure is turned into a
        // tool_error, the type by which commands report their refusals.
        return file_lock(path);
    } catch (const io_error& busy) {
        throw tool_error(busy.what());
    }
}

void add_force_option(CLI::App& command, bool& force) {
    command.add_flag("--force", force,
                     "Replace the output even when it is a file of another kind (a game "
                     "executable keeps its backup NAME.bak)");
}
