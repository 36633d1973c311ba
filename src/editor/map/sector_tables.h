#pragma once

#include <optional>
#include <string>

#include "lib/map/sector_record.h"

class editor_document;

// The map data file's 256 records, read and saved through the library's values.

// Reads a map data file. It is opened for reading only: a write-protected file is read, and
// only a save into it fails. Nothing when the file cannot be opened. A file that ends early
// raises io_error. Bytes after the first 2,304 are ignored.
std::optional<sector_table> read_map_data(const std::string& path);

// Writes the document's sector table to a map data file. False when the file cannot be
// created; a save that fails (io_error) leaves the old file as it was.
bool write_map_data(const editor_document& document, const std::string& path);
