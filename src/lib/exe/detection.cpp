#include "lib/exe/detection.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "editor/state/editor_state.h"
#include "lib/exe/versions.h"
#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"

namespace {

constexpr std::string_view patch_marker = "map.bin";

}  // namespace

void detect_version(const std::string& path) {
    state.version_index = -1;
    byte_file exe;
    if (!open_existing(path, exe)) {
        return;
    }
    for (int build = 1; build <= build_count; ++build) {
        if (is_of_build(exe, build)) {
            state.version_index = build;
        }
    }
    close_checked(exe);
}

bool signature_matches(byte_file& exe, int build) {
    const auto& version = state.versions[build];
    try {
        exe.seek(version.signature_offset);
    } catch (const io_error&) {
        // A position the file cannot take is simply not this build.
        return false;
    }
    std::vector<std::uint8_t> found(version.signature.size());
    exe.read_bytes(found);
    return found == version.signature;
}

bool is_of_build(byte_file& exe, int build) {
    // The size is compared first, so the signature is only read inside a file of the build's
    // size.
    return exe.size() == state.versions[build].file_size && signature_matches(exe, build);
}

bool is_patched(byte_file& exe) {
    const int build = state.version_index;
    exe.seek(patch_entry_of(build, marker_entry_of(build)).exe_offset);
    std::vector<std::uint8_t> found(patch_marker.size());
    exe.read_bytes(found);
    return std::equal(
        found.begin(), found.end(), patch_marker.begin(), patch_marker.end(),
        [](std::uint8_t byte, char letter) { return byte == static_cast<std::uint8_t>(letter); });
}
