#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/exe/basic_types.h"
#include "lib/io/file_stamp.h"
#include "lib/map/sector_record.h"

class byte_source;

// The recovery file keeps the unsaved edits of one running editor, so that a crash, a kill or
// a power cut loses none of them: for each side that holds unsaved edits the file it belongs
// to (empty for the defaults), what that file held when the side last loaded or saved it (its
// stamp, so that a restored side's save still asks before it writes over a change another
// program made since), when it last changed, and the side's data as it stands.
//
// Its bytes, numbers little-endian:
//   the heading "hmktlx recovery 2\n" (the 2 is the format's version: see below for 1)
//   then the game executable's side, if unsaved, then the map data side, if unsaved:
//     a tag, 'B' or 'M'
//     the time of its last change, seconds since 1970, 8 bytes signed
//     the file's name: its length (2 bytes, up to largest_recovered_name) and its bytes
//     the file's stamp: 0 for none, or 1 and its device, inode, size (signed, not below 0),
//          modification time (signed nanoseconds since 1970) and hash, 8 bytes each; none
//          without a file name
//     'B': the build (1 byte signed, -1 or 1..5), the patch flag (0 or 1), for mines 1 to 6
//          column, byte1, row, byte3, town and byte5 (2 bytes signed each, -1..255) and the
//          income's text (its length, 0..11, and its characters: an optional "-" and digits),
//          then the 20 data bytes of groups 1 to 27
//     'M': the 2,304 bytes of a map data file
// and nothing after the last side. A file with no side is none the editor writes.
//
// Version 1, which editors before the stamp wrote, has the heading "hmktlx recovery 1\n" and
// no stamp after a side's name; it is read as sides without a stamp. Any other heading is
// refused.

inline constexpr int recovery_version = 2;
inline constexpr const char* recovery_heading = "hmktlx recovery 2\n";
inline constexpr const char* recovery_heading_1 = "hmktlx recovery 1\n";

// The longest file name a recovery file holds: the system's longest path.
inline constexpr std::size_t largest_recovered_name = 4096;
// The longest income text: "-2147483648".
inline constexpr std::size_t largest_income_text = 11;

// The game executable's side as it stood.
struct recovered_basic {
    std::string file;
    std::int64_t time = 0;
    int build = -1;
    bool patched = false;
    basic_settings settings;  // the groups' labels are the editor's own, not kept in the file
    std::optional<file_stamp> stamp;
    bool operator==(const recovered_basic&) const = default;
};

// The map data side as it stood.
struct recovered_map {
    std::string file;
    std::int64_t time = 0;
    sector_table sectors;
    std::optional<file_stamp> stamp;
    bool operator==(const recovered_map&) const = default;
};

struct recovery_record {
    std::optional<recovered_basic> basic;
    std::optional<recovered_map> map;
    bool empty() const { return !basic && !map; }
    bool operator==(const recovery_record&) const = default;
};

// The largest recovery file there is: both sides with names of the greatest length.
std::int64_t largest_recovery_file();

// The file's bytes for a record of at least one side, in the current version (or in version
// 1, which keeps no stamps, for a record without any). A name longer than the format holds, a
// value outside its range, an income that is no number or a stamp without a file raises
// hmk_error: such a side is none the editor holds.
std::vector<std::uint8_t> recovery_bytes(const recovery_record& record,
                                         int version = recovery_version);

// What a recovery file holds, or why it holds nothing to trust.
struct recovery_reading {
    std::optional<recovery_record> record;
    std::string refusal;  // empty when record holds the file's sides
    int version = 0;      // of the file read, once its heading is known
};

// Reads a recovery file of either version. A source larger than the largest recovery file is
// refused from its size before any byte is read; anything but the format above, to its last
// byte, is refused with what is wrong. A read that fails raises io_error.
recovery_reading read_recovery(byte_source& source);
