/*
 * Matches an open executable to a known build and reads its basic data, passing the build and the
 * results through the editor's global state.
 */
#include "programs/hmktool/executable_data.h"

#include "editor/state/editor_state.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_file.h"
#include "lib/text/text_helpers.h"

int build_of(byte_file& exe) {
    int found = -1;
    for (int build = 1; build <= build_count; ++build) {
        if (is_of_build(exe, build)) {
            found = build;
        }
    }
    return found;
}

// Meant for a file that build_of turned down: a size that fits is then taken to mean a missing
// signature.
std::string why_no_known_build(byte_file& exe) {
    const std::int64_t size = exe.size();
    for (int build = 1; build <= build_count; ++build) {
        const versiontype& version = state.versions[build];
        if (size == version.file_size) {
            return "it has the size of " + version.label + " (" + decimal_text(size) +
                   " bytes) but not its version signature at offset " +
                   decimal_text(version.signature_offset);
        }
    }
    return "its size, " + decimal_text(size) + " bytes, is that of no known build";
}

std::string build_label(int build) {
    return state.versions[build].label;
}

basic_settings read_executable_settings(byte_file& exe, int build, bool& patched) {
    // The block readers get only the file, so the build is set in the shared state before they
    // run; it stays set afterwards.
    state.version_index = build;
    read_mine_blocks(exe);
    read_enemy_block(exe);
    patched = is_patched(exe);
    return basic_settings{state.mines, state.enemy_groups};
}
