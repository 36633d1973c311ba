#pragma once

#include <cstdint>
#include <string>
#include <vector>

class byte_file;

// The whole file, or tool_error (exit status 2) when it cannot be read.
std::vector<std::uint8_t> read_whole_file(const std::string& path);

// Opens a file for reading, or raises tool_error (exit status 2) saying why not.
void open_to_read(const std::string& path, byte_file& file);

// Writes a text to a new or replaced file through the editor's safe writer: the old file stays
// as it was unless the whole text is written.
void write_text_file(const std::string& path, const std::string& text);
