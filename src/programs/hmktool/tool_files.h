#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes a text to a new or replaced file through the editor's safe writer: the old file stays
// as it was unless the whole text is written. A character device or a FIFO (/dev/null, a
// named pipe) is written directly.
void write_text_file(const std::string& path, const std::string& text);

// "-" as an output names standard output, for every command that writes.
inline constexpr std::string_view standard_output_name = "-";
bool is_standard_output(const std::string& path);

// The bytes on standard output, after what std::cout holds; tool_error (exit status 2) with
// the system's reason when they cannot be written there (a closed output, a full disk).
void write_standard_output(std::string_view bytes);

// Holds what the commands print to a file or a pipe until check_standard_output() (up to a
// large buffer), so that a failed write is met where its reason is known, and keeps a closed
// standard stream closed to writes. Called first.
void hold_standard_output();

// Flushes std::cout; raises tool_error as above when what was printed could not be written.
// Every run ends with it, so no command's output is lost without a word.
void check_standard_output();
[[noreturn]] void refuse_standard_output(int error);

// Prints "hmktool: MESSAGE" and a line end on standard error. A message quotes names and
// text from files and from the command line: every control character in it is shown escaped
// (printable_text), so none of their bytes reaches the terminal as a sequence of its own.
void print_error(std::string_view message);

// Raises tool_error "PATH: cannot be written: REASON", the reason as the saver gives it
// (replacing_file::refusal).
[[noreturn]] void refuse_unwritable(const std::string& path, const std::string& reason);

// The bytes to standard output for "-", else into a new or replaced file as write_text_file
// writes it.
void write_output(const std::string& path, std::string_view bytes);
