/*
 * Reads a build's areas from a payload file and judges what they hold. read_payload collects the
 * bytes of the used entries, has broken_payload_rule check the file against the markers of the
 * known builds, and then lets holds_patch_code tell code from a placeholder. A file that cannot be
 * opened or ends before an entry does gives a default payload; one that breaks a rule keeps its
 * areas along with the reason.
 */
#include "lib/exe/payload.h"

#include <algorithm>
#include <string_view>

#include "lib/exe/builds.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"

namespace {

constexpr std::string_view patched_marker = "map.bin";

// Every build's marker entry begins with "map.bin" in the patch payload and in none of them
// in the unpatch payload, so that the executable is read back as the save left it; a file
// short of 9826 bytes is no payload at all. Gives the first rule the file breaks, or empty.
std::string broken_payload_rule(byte_source& source, bool patch_payload) {
    // Comes first so that the marker reads below stay inside the file: the farthest marker, that
    // of build 2, starts at 9770.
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

}  // namespace

bool holds_patch_code(const payload& found, int build) {
    const auto marker_offset = patch_entry_of(build, marker_entry_of(build)).exe_offset;
    for (const auto& area : found.areas) {
        // The marker's area is passed over, since "map.bin" alone would otherwise count as code.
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

bool marker_names_map_file(byte_source& source, int build) {
    std::vector<std::uint8_t> head(patched_marker.size());
    source.seek(patch_entry_of(build, marker_entry_of(build)).source_offset);
    source.read_exact(head);
    return std::equal(head.begin(), head.end(), patched_marker.begin());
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
        // Widened to 64 bits before adding, so the sum cannot overflow. An entry that ends exactly
        // at the end of the file is accepted.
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
    // This moves the position of the source, so it runs after the areas are read and before the
    // file is closed.
    found.broken_rule = broken_payload_rule(source, patch_payload);
    close_checked(file);
    if (!found.broken_rule.empty()) {
        found.kind = payload_kind::breaks_rule;
        return found;
    }
    // A single byte other than zero outside the marker's area is enough to make it code.
    found.kind = holds_patch_code(found, build) ? payload_kind::code : payload_kind::placeholder;
    return found;
}
