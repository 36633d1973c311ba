#include "lib/exe/write_basic.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/backup_file.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"

namespace {

// One area of the executable and the payload bytes that go there.
struct patch_area {
    std::int32_t exe_offset;
    std::vector<std::uint8_t> bytes;
};

// What a payload file gives a build: its patch code, a placeholder that holds none (every
// byte of the build's ranges outside the marker entry is zero, as in the payloads shipped
// with the editor), a file that breaks a rule every payload keeps (too short, or the wrong
// name at a build's marker entry), or nothing usable (it cannot be opened or ends before the
// build's ranges).
enum class payload_kind { code, placeholder, breaks_rule, unreadable };

struct payload {
    payload_kind kind = payload_kind::unreadable;
    std::vector<patch_area> areas;
    std::string broken_rule;  // for breaks_rule: the rule, as the user reads it
};

constexpr std::int64_t least_payload_size = 9826;
constexpr std::string_view patched_marker = "map.bin";

// Whether the payload's range of the build's marker entry begins with "map.bin".
bool marker_names_map_file(byte_source& source, int build) {
    std::vector<std::uint8_t> head(patched_marker.size());
    source.seek(patch_entry_of(build, marker_entry_of(build)).source_offset);
    source.read_exact(head);
    return std::equal(head.begin(), head.end(), patched_marker.begin());
}

// Every build's marker entry begins with "map.bin" in the patch payload and in none of them
// in the unpatch payload, so that the executable is read back as the save left it; a file
// short of 9826 bytes is no payload at all. Gives the first rule the file breaks, or empty.
std::string broken_payload_rule(byte_source& source, bool patch_payload) {
    if (source.size() < least_payload_size) {
        return "it holds " + std::to_string(source.size()) + " bytes, a payload at least " +
               std::to_string(least_payload_size);
    }
    for (int build = 1; build <= build_count; ++build) {
        if (marker_names_map_file(source, build) != patch_payload) {
            return std::string("its marker entry for ") + known_build_of(build).label +
                   (patch_payload ? " does not begin" : " begins") + " with \"map.bin\"";
        }
    }
    return "";
}

bool holds_code(const std::vector<patch_area>& areas, std::int32_t marker_offset) {
    for (const auto& area : areas) {
        if (area.exe_offset == marker_offset) {
            continue;
        }
        for (const std::uint8_t byte : area.bytes) {
            if (byte != 0) {
                return true;
            }
        }
    }
    return false;
}

payload read_payload(const std::string& path, int build, bool patch_payload) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        return {};
    }
    file_source source(file);
    const auto size = source.size();
    payload found;
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        if (patch.length == 0) {
            continue;
        }
        if (std::int64_t{patch.source_offset} + patch.length > size) {
            close_checked(file);
            return {};
        }
        patch_area area{patch.exe_offset,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(patch.length))};
        source.seek(patch.source_offset);
        source.read_exact(area.bytes);
        found.areas.push_back(std::move(area));
    }
    found.broken_rule = broken_payload_rule(source, patch_payload);
    close_checked(file);
    if (!found.broken_rule.empty()) {
        found.kind = payload_kind::breaks_rule;
        return found;
    }
    const auto marker_offset = patch_entry_of(build, marker_entry_of(build)).exe_offset;
    found.kind =
        holds_code(found.areas, marker_offset) ? payload_kind::code : payload_kind::placeholder;
    return found;
}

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
    const auto of_a_build = [](std::int64_t size) { return build_of_size(size) > 0; };
    if (const auto failure = keep_first_backup(path, of_a_build)) {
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
    close_checked(exe);
    return true;
}
