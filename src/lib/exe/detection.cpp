/*
 * Recognises an executable by its size and signature, explains why one is not recognised, and
 * tells whether the map patch is in place. detect_build puts the build numbers to is_of_build one
 * after another. The functions share no state except the position of the byte_source, which the
 * reads move, so a caller has to seek again before reading on.
 */
#include "lib/exe/detection.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "lib/exe/builds.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr std::string_view patch_marker = "map.bin";

}  // namespace

int detect_build(const std::string& path) {
    byte_file exe;
    if (!exe.open_for_reading(path)) {
        return -1;
    }
    file_source source(exe);
    const int build = detect_build(source);
    close_checked(exe);
    return build;
}

int detect_build(byte_source& exe) {
    int found = -1;
    for (int build = 1; build <= build_count; ++build) {
        if (is_of_build(exe, build)) {
            found = build;
        }
    }
    return found;
}

bool signature_at(byte_source& exe, std::int64_t offset) {
    try {
        exe.seek(offset);
    } catch (const io_error&) {
        // A position the file cannot take is simply not this build.
        return false;
    }
    // The read stands outside the try: a failure here is not turned into a mismatch, unlike a
    // failed seek.
    std::vector<std::uint8_t> found(release_signature.size());
    exe.read_exact(found);
    return std::equal(found.begin(), found.end(), release_signature.begin());
}

bool signature_matches(byte_source& exe, int build) {
    return signature_at(exe, known_build_of(build).signature_offset);
}

bool is_of_build(byte_source& exe, int build) {
    // The size is compared first, so the signature is only read inside a file of the build's
    // size.
    return exe.size() == known_build_of(build).file_size && signature_matches(exe, build);
}

int build_of_size(std::int64_t size) {
    for (int build = 1; build <= build_count; ++build) {
        if (size == known_build_of(build).file_size) {
            return build;
        }
    }
    return -1;
}

std::string why_no_known_build(byte_source& exe) {
    const std::int64_t size = exe.size();
    const int build = build_of_size(size);
    if (build < 0) {
        return "its size, " + decimal_text(size) + " bytes, is that of no known build";
    }
    // The size fits, so the signature is taken to be what failed. That holds only for a file in
    // which detect_build found no build.
    const known_build& facts = known_build_of(build);
    return "it has the size of " + std::string(facts.label) + " (" + decimal_text(size) +
           " bytes) but not its version signature at offset " +
           decimal_text(facts.signature_offset);
}

bool is_patched(byte_source& exe, int build) {
    // The offset is a fact of the build, so the file must already be recognised as that build. For
    // build 1 the marker entry is 3, at offset 2338512.
    exe.seek(patch_entry_of(build, marker_entry_of(build)).exe_offset);
    std::vector<std::uint8_t> found(patch_marker.size());
    exe.read_exact(found);
    return std::equal(
        found.begin(), found.end(), patch_marker.begin(), patch_marker.end(),
        [](std::uint8_t byte, char letter) { return byte == static_cast<std::uint8_t>(letter); });
}
