#pragma once

#include <cstdint>
#include <string>
#include <vector>

class byte_source;

// The patch payloads beside the editor (tlx_patch.dat, tlx_upatch.dat): the bytes a save
// copies into the executable's patch areas, each build's from its own ranges of the file.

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

// A file shorter than this is no payload at all.
inline constexpr std::int64_t least_payload_size = 9826;

// Whether the payload's range of the build's marker entry begins with "map.bin", as it must
// in the patch payload and must not in the unpatch payload.
bool marker_names_map_file(byte_source& source, int build);

// The payload file at the path for the build: the patch payload or the unpatch payload.
payload read_payload(const std::string& path, int build, bool patch_payload);

// True when the build's areas of the payload hold a byte other than zero outside the marker
// entry: patch code, where a placeholder holds none.
bool holds_patch_code(const payload& found, int build);
