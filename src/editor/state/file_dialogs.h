#pragma once

#include <array>
#include <string>

#include "editor/state/interaction.h"

// The three kinds of file the dialogs choose.
enum class file_kind : int { executable = 0, map_data = 1, picture = 2 };

// Where the dialogs of one kind start: the folder of the file of that kind last used. A file is
// used when a dialog chose it or when it became the file in use (by any command, the session
// or the command line).
struct dialog_folder_memory {
    std::string folder;       // empty at first: the program's folder
    std::string in_use_seen;  // the file in use when the folder was last taken
};
using dialog_folder_table = std::array<dialog_folder_memory, 3>;

enum class dialog_use { open, save };

// Runs the open or save dialog for a file of the kind, with its filter already set: gives it
// a title saying what it opens or saves and the folder to start in, and remembers the folder of
// the file the user chose.
void run_file_dialog(interaction& ui, file_dialog& dialog, file_kind kind, dialog_use use);
