#pragma once

#include <optional>
#include <string>

#include "lib/session/session_file.h"

class byte_source;

// Which sides the user loaded something into during this run: a file, or the defaults asked
// for, through a command, "Last Session" or the command line, or a save that made a file the
// one in use. Start-up's own choice of the defaults and the game's map picture is no load.
struct loaded_sides {
    bool basic = false;       // the game executable's side
    bool additional = false;  // the map data file's side
    bool map = false;         // the map picture
    bool all() const { return basic && additional && map; }
};

// The entries a session file holds: for each kind the value of its last line, as "Last
// Session" leaves that side; nothing for a kind without a line. A file larger than the largest
// session file holds none: it is no file the editor wrote, and the next one written replaces
// it whole.
struct session_entries {
    std::optional<std::string> exe;
    std::optional<std::string> bin;
    std::optional<std::string> pcx;
};
session_entries last_session_entries(byte_source& file);

// What the session file is to remember when the window closes: a side the user loaded into
// gives its file in use; any other side keeps the entry the previous session file had for it,
// so that a run that only looked forgets nothing of the last session's files. A side without
// a previous entry gives its file in use.
session_files files_to_remember(const session_files& in_use, const loaded_sides& loaded,
                                const session_entries& previous);
