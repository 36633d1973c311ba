#include "lib/exe/write_basic.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/exe/executable_backup.h"
#include "lib/exe/payload.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"

namespace {

// Why the save stops: the box asks for the executable patched the other way, and the payload
// that would do it holds no code.
std::string no_patch_code_text(const std::string& exe, const std::string& payload_path,
                               const payload& found, bool patch_wanted, int build) {
    const std::string name = patch_wanted ? patch_payload_name : unpatch_payload_name;
    std::string what = payload_path + " cannot be read or is too short";
    if (found.kind == payload_kind::placeholder) {
        what = payload_path + " holds no patch code";
    } else if (found.kind == payload_kind::breaks_rule) {
        what = payload_path + " is no payload (" + found.broken_rule + ")";
    }
    return "Nothing was written to " + exe + ".\r" + what + " for " + known_build_of(build).label +
           ", so the executable cannot be " + (patch_wanted ? "patched" : "unpatched") +
           " as \"Enable additional settings\" asks.\rPut the " +
           (patch_wanted ? "patch" : "unpatch") + " payload of your build beside the editor as " +
           name + ", or " + (patch_wanted ? "clear" : "tick") +
           " the box to save into the executable as it is, " +
           (patch_wanted ? "unpatched." : "patched.");
}

void write_at(byte_file& exe, std::int64_t offset, const std::vector<std::uint8_t>& bytes) {
    exe.seek(offset);
    exe.write_bytes(bytes);
}

// Opens the executable for writing in place, only while it still is of the build: every area
// lies inside a file of the build, and a file replaced since its build was recognised is left
// alone rather than grown or overwritten.
bool open_of_build(const std::string& path, int build, byte_file& exe) {
    if (!open_existing(path, exe)) {
        return false;
    }
    file_source source(exe);
    if (!is_of_build(source, build)) {
        close_checked(exe);
        return false;
    }
    return true;
}

// The backup first, then the mine, income and enemy-group blocks.
void write_data_blocks(const std::string& path, byte_file& exe, int build,
                       const basic_settings& settings, const std::vector<std::uint8_t>& incomes) {
    if (const auto failure = keep_executable_backup(path, build)) {
        close_checked(exe);
        throw io_error(*failure + ".\rNothing was written to " + path + ".");
    }
    write_at(exe, mine_block_of(build), mine_block_bytes(settings.mines));
    write_at(exe, income_block_of(build), incomes);
    write_at(exe, enemy_block_of(build), enemy_block_bytes(settings.enemy_groups));
}

}  // namespace

bool write_executable_basic(const std::string& path, int build, const basic_settings& settings,
                            bool patch_wanted, const std::string& payload_folder) {
    const auto incomes = income_block_bytes(settings.mines);
    if (!incomes) {
        return false;
    }
    const std::string payload_path =
        payload_folder + (patch_wanted ? patch_payload_name : unpatch_payload_name);
    const auto patch = read_payload(payload_path, build, patch_wanted);
    byte_file exe;
    if (!open_of_build(path, build, exe)) {
        return false;
    }
    // Without patch code the patch areas keep their bytes: zeros copied over the game's code
    // would ruin the game. That is only right while the executable already is as the box asks.
    const bool write_patch = patch.kind == payload_kind::code;
    file_source source(exe);
    if (!write_patch && is_patched(source, build) != patch_wanted) {
        close_checked(exe);
        throw io_error(no_patch_code_text(path, payload_path, patch, patch_wanted, build));
    }
    write_data_blocks(path, exe, build, settings, *incomes);
    if (write_patch) {
        for (const auto& area : patch.areas) {
            write_at(exe, area.exe_offset, area.bytes);
        }
    }
    exe.flush_to_disk();
    close_checked(exe);
    return true;
}

bool write_basic_blocks(const std::string& path, int build, const basic_settings& settings) {
    const auto incomes = income_block_bytes(settings.mines);
    byte_file exe;
    if (!incomes || !open_of_build(path, build, exe)) {
        return false;
    }
    write_data_blocks(path, exe, build, settings, *incomes);
    exe.flush_to_disk();
    close_checked(exe);
    return true;
}
