#pragma once

#include <array>
#include <string>

#include "lib/session/remembered_session.h"

// The three kinds of file the dialogs choose.
enum class dialog_kind : int { executable = 0, map_data = 1, picture = 2 };

// Where the dialogs of one kind start: the folder of the file of that kind last used. A file is
// used when a dialog chose it or when it became the file in use (by any command, the session
// or the command line).
struct dialog_folder_memory {
    std::string folder;       // empty at first: the program's folder
    std::string in_use_seen;  // the file in use when the folder was last taken
};
using dialog_folder_table = std::array<dialog_folder_memory, 3>;

// What the running editor knows beside its data: filled by start-up, and by the few commands
// that are no change of the data (the map picture, the shown page). Before start-up every
// number is 0 and every text empty.
struct run_context {
    std::string program_dir;  // the program's own folder, ending in the path separator
    std::string map_file;     // PCX picture shown; empty with the default map
    int edit_mode = 0;        // 0 "Basic Settings", 1 "Additional Settings", 2 "Information"
    int last_error = 0;       // code of the last failure reported through it
    loaded_sides loaded;      // which sides the user loaded into since start-up
    dialog_folder_table dialog_folders;
};
