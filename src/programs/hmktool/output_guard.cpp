#include "programs/hmktool/output_guard.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <optional>

#include "lib/exe/detection.h"
#include "lib/exe/executable_backup.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"
#include "lib/io/same_file.h"
#include "lib/kind/file_kind.h"
#include "lib/map/map_data.h"
#include "programs/hmktool/map_file.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> data_file_beside_program(const std::string& path) {
    const std::string folder = program_folder();
    for (const char* name : required_files) {
        if (same_file(path, folder + name)) {
            return std::string("the editor's data file ") + name;
        }
    }
    if (same_file(path, folder + session_file_name)) {
        return std::string("the editor's session file ") + session_file_name;
    }
    return std::nullopt;
}

// What the open output is when it must not be replaced by output of another kind.
std::optional<std::string> kind_found(byte_source& source, const output_to_write& write) {
    if (write.map_data_only && source.size() != static_cast<std::int64_t>(map_data_size)) {
        if (const auto kind = kind_to_keep(source, write.output)) {
            return *kind;
        }
        return "no map data file: it holds " + std::to_string(source.size()) +
               " bytes, a map data file 2304";
    }
    return kind_to_keep(source, write.output);
}

std::optional<std::string> reason_to_keep(const output_to_write& write) {
    for (const std::string& input : write.inputs) {
        if (same_file(write.output, input)) {
            return "the command's own input " + input;
        }
    }
    if (auto data_file = data_file_beside_program(write.output)) {
        return data_file;
    }
    byte_file file;
    if (!file.open_for_reading(write.output)) {
        return std::nullopt;  // what cannot be read is left to the writer to report
    }
    file_source source(file);
    auto kind = kind_found(source, write);
    close_checked(file);
    return kind;
}

// Replacing one of the data files beside the program with a new default, or a file of no
// kind the editor knows with a map, may be what the user wants; replacing the game, a
// picture, a session file or the command's own input is a mixed-up argument, and the hint to
// force it would invite the damage the refusal prevents.
bool force_may_be_meant(const std::string& reason) {
    return reason.starts_with("the editor's data file") || reason.starts_with("no map data file");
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
    if (!exists(write.output)) {
        return;
    }
    if (!write.force) {
        if (const auto reason = reason_to_keep(write)) {
            throw tool_error(write.output + ": not replaced: it is " + *reason +
                             "; nothing was written" +
                             (force_may_be_meant(*reason) ? " (--force replaces it)" : ""));
        }
        return;
    }
    if (const int build = build_of_executable(write.output); build > 0) {
        if (const auto failure = keep_executable_backup(write.output, build)) {
            throw tool_error(write.output + ": " + *failure + "; nothing was written");
        }
    }
}

file_lock lock_output(const std::string& path) {
    if (is_standard_output(path)) {
        return {};
    }
    try {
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
