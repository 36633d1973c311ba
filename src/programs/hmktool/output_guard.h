#pragma once

#include <string>
#include <vector>

#include "lib/io/file_lock.h"
#include "lib/kind/file_kind.h"

namespace CLI {
class App;
}

// What a command is about to write and what it read: an existing output of another kind is
// refused before the first byte, so a mixed-up argument cannot turn the game into a text.
struct output_to_write {
    std::string output;
    std::vector<std::string> inputs;
    output_kind kind = output_kind::text;  // what the command writes
    bool force = false;                    // --force: replace it anyway
};

// Raises tool_error (exit status 2), "OUT: not replaced: it is WHAT; nothing was written",
// naming what the existing output is, when it is one of the command's inputs, what the program
// ships beside itself (hmktool itself, the editor, the Qt module, the default data files, the
// user's guide, the completion and the manual page) or the session file there, or a file that
// an output of this kind must not replace (kind_to_keep: a game executable of a known build,
// a PCX picture, a session file; a map data file for any output but map data; any file that is
// not map data for map data). The refusal offers --force where replacing may be meant (a data
// file, a file of no kind the editor knows with a map). With force it lets the write go on,
// but a game executable gets its backup first (one that
// stands there must be an executable of the same build). Called under lock_output's lock.
void check_output(const output_to_write& write);

// The lock of the output (lib/io/file_lock.h), taken before the command reads anything it
// checks or writes and held until the output is written; none for standard output. A second
// writer of the same file waits a little, then ends with tool_error (exit status 2) naming it.
[[nodiscard]] file_lock lock_output(const std::string& path);

// The --force option of a command that writes a file.
void add_force_option(CLI::App& command, bool& force);
