#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/map/sector_record.h"

// A map data file holds the whole sector table: 256 records of 9 bytes, sector A1 first and
// P16 last, without header or trailer.
inline constexpr std::size_t map_record_size = 9;
inline constexpr std::size_t map_data_size = 256 * map_record_size;
using map_bytes = std::array<std::uint8_t, map_data_size>;

// Reads a map data file into state.sectors. False when the file cannot be opened; the table
// is then untouched. All 2,304 bytes are read before the table changes: a file that ends
// early raises io_error and leaves every record as it was. Bytes after the first 2,304 are
// ignored.
bool read_map_data(const std::string& path);

// Writes state.sectors to a map data file. False when the file cannot be created. The bytes
// go to a temporary file beside the target, which replaces the target only once complete,
// so a save that fails (io_error) leaves the old file as it was.
bool write_map_data(const std::string& path);

// The file's bytes of a whole table and back, in the one field order reader and writer share.
map_bytes map_data_bytes(const sector_table& sectors);
sector_table sectors_from_map_data(const map_bytes& bytes);
