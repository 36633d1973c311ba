#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes a text to a new or replaced file through the editor's safe writer: the old file stays
// as it was unless the whole text is written.
void write_text_file(const std::string& path, const std::string& text);

// "-" as an output names standard output, for every command that writes.
inline constexpr std::string_view standard_output_name = "-";
bool is_standard_output(const std::string& path);

// The bytes on standard output, flushed; tool_error (exit status 2) when they cannot be
// written there (a closed pipe, a full disk).
void write_standard_output(std::string_view bytes);

// The bytes to standard output for "-", else into a new or replaced file as write_text_file
// writes it.
void write_output(const std::string& path, std::string_view bytes);
