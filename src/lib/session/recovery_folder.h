#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the recovery files of the user's editing sessions lie: the editor's folder among the
// user's state, $XDG_STATE_HOME/hmktlx, or ~/.local/state/hmktlx when that variable is unset or
// no full path. Never the program's folder: several users may share one program, and it may
// not be writable.
//
// Each session has a name of its own; its recovery file is NAME.recovery and its lock file
// NAME.lock. The lock file stays in place for the session's whole life while it holds its
// lock (the recovery file itself is replaced by every write, which would let a lock on it go),
// so a session whose lock can be taken is over.

// The folder for the given values of XDG_STATE_HOME and HOME (either may be missing);
// nothing when neither gives a full path.
std::optional<std::string> recovery_folder_for(const char* state_home, const char* home);

// The folder for this process's environment, HOME taken from the user's account where unset.
std::optional<std::string> recovery_folder();

// Makes the folder and those above it that are missing, each readable by the user alone.
// Raises io_error naming the folder when it cannot.
void make_recovery_folder(const std::string& folder);

// A name no other session of any process has: the process, the time and a random part.
std::string new_session_name();

inline std::string recovery_path(const std::string& folder, const std::string& session) {
    return folder + "/" + session + ".recovery";
}
inline std::string lock_path(const std::string& folder, const std::string& session) {
    return folder + "/" + session + ".lock";
}

// The names of the sessions in the folder that have a recovery file, and of those that have
// only a lock file, sorted; none when the folder is missing.
struct sessions_in_folder {
    std::vector<std::string> with_recovery;
    std::vector<std::string> lock_only;
};
sessions_in_folder sessions_in(const std::string& folder);
