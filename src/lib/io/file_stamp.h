#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a file held when the editor loaded or saved it, to tell later whether another program
// has written it since: which file stood at the name (device and inode), its size and
// modification time, and a hash of its bytes. The hash decides: a file touched or put back
// with the same bytes holds nothing that a save could lose.
struct file_stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;  // nanoseconds since the epoch
    std::uint64_t hash = 0;        // of the first hashed_bytes_limit bytes
    bool operator==(const file_stamp&) const = default;
};

// How much of a file the hash takes. A map data file can be opened from a longer file, whose
// first 2,304 bytes are read; past this the size, the time and the identity tell a change.
inline constexpr std::int64_t hashed_bytes_limit = std::int64_t{64} << 20;

// What a look at a path finds: the stamp of the regular file it leads to (through links), or
// why there is none. Nothing at the name leaves nothing a write could lose, and what is no
// regular file (a folder, a device) no save replaces; but a file that stands there and cannot
// be read may hold anything.
struct file_look {
    enum class found { file, gone, other_kind, unreadable };
    found what = found::gone;
    std::optional<file_stamp> stamp;  // of a file
    std::string unreadable;           // why a file could not be read: "Permission denied"
};
file_look look_at_file(const std::string& path);

// The stamp of the regular file the path leads to (through links). Nothing when no regular
// file can be read there.
std::optional<file_stamp> stamp_of(const std::string& path);

// Whether the file stamped `now` holds other bytes than when it was stamped `before`.
bool holds_other_bytes(const file_stamp& before, const file_stamp& now);
