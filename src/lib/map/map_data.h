#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/io/byte_file.h"
#include "lib/map/sector_record.h"

class byte_source;

// A map data file holds the whole sector table: 256 records of 9 bytes, sector A1 first and
// P16 last, without header or trailer. This is its one reader and its one writer; the
// editor's table, hmktool, the reference map and the data generator all go through them.
inline constexpr std::size_t map_record_size = 9;
inline constexpr std::size_t map_data_size = 256 * map_record_size;
using map_bytes = std::array<std::uint8_t, map_data_size>;

// The table in the source's next 2,304 bytes. A source that ends before them raises io_error
// naming the source, and nothing is returned: a table is never read in part. Bytes after the
// first 2,304 are neither read nor looked at.
sector_table read_sector_table(byte_source& source);

// The table of a map data file; nothing when the file cannot be opened with the given access.
// A file shorter than 2,304 bytes raises io_error, as read_sector_table does.
std::optional<sector_table> read_map_data_file(const std::string& path, file_access access);

// Writes the table to a map data file. False when the file cannot be created. The bytes go to
// a temporary file beside the target, which replaces the target only once complete, so a save
// that fails (io_error) leaves the old file as it was.
bool write_map_data_file(const std::string& path, const sector_table& sectors);

// The file's bytes of a whole table, in the one field order reader and writer share.
map_bytes map_data_bytes(const sector_table& sectors);
