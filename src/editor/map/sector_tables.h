#pragma once

#include <string>

// The editor's two tables of sector data, filled and saved through the library's values:
// state.sector_types, the 39 type names, and state.sectors, the 256 records of the map data
// file.

// Sets the 39 entries of state.sector_types to the type names; start-up does it once.
void fill_sector_types();

// Reads a map data file into state.sectors. It is opened for reading only: a write-protected
// file is read, and only a save into it fails. False when the file cannot be opened; the table
// is then untouched. A file
// that ends early raises io_error and leaves every record as it was. Bytes after the first
// 2,304 are ignored.
bool read_map_data(const std::string& path);

// Writes state.sectors to a map data file. False when the file cannot be created; a save that
// fails (io_error) leaves the old file as it was.
bool write_map_data(const std::string& path);
