#pragma once

#include <string>
#include <vector>

#include "lib/io/file_lock.h"

namespace CLI {
class App;
}

// What a command is about to write and what it read: an existing output of another kind is
// refused before the first byte, so a mixed-up argument cannot turn the game into a text.
struct output_to_write {
    std::string output;
    std::vector<std::string> inputs;
    bool map_data_only = false;  // a map data import replaces only a file of 2,304 bytes
    bool force = false;          // --force: replace it anyway
};

// Raises tool_error (exit status 2) naming what the existing output is, when it is a game
// executable of a known build, a PCX picture, a session file, one of the data files beside the
// program, one of the command's inputs, or (map_data_only) any file but one of 2,304 bytes.
// With force it lets the write go on, but a game executable gets its backup first (one that
// stands there must be an executable of the same build). Called under lock_output's lock.
void check_output(const output_to_write& write);

// The lock of the output (lib/io/file_lock.h), taken before the command reads anything it
// checks or writes and held until the output is written; none for standard output. A second
// writer of the same file waits a little, then ends with tool_error (exit status 2) naming it.
[[nodiscard]] file_lock lock_output(const std::string& path);

// The --force option of a command that writes a file.
void add_force_option(CLI::App& command, bool& force);
