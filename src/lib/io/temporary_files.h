#pragma once

#include <csignal>
#include <string>

// Temporary files that a stopped program leaves no trace of. A file without a name goes with
// its last descriptor, whatever stops the program. A named one is made, renamed and removed
// while the stop signals (SIGINT, SIGTERM, SIGHUP) wait, and its name is kept where a handler
// can reach it, so that a program that calls remove_temporaries_when_stopped() removes it
// before it ends on such a signal. Only kill -9 or a power cut can still leave one.

// The folder a path lies in: "." for a bare name, "/" for a name in the root.
std::string folder_of(const std::string& path);

// A pattern for a named temporary beside the target whose name fits wherever the target's own
// name does: the folder and a short hidden name, for targets whose own name is too long to
// take a suffix.
std::string short_temporary_pattern(const std::string& target);

// Holds back the stop signals of this thread while it lives; one that came meanwhile is
// delivered when it ends.
class stop_signals_held {
  public:
    stop_signals_held();
    ~stop_signals_held();
    stop_signals_held(const stop_signals_held&) = delete;
    stop_signals_held& operator=(const stop_signals_held&) = delete;

  private:
    sigset_t before_;
};

// Makes a file of a fresh name from a pattern ending in "XXXXXX" (as mkstemp does, the pattern
// becomes the name) and remembers it; the file's descriptor, or -1 with errno.
int make_named_temporary(std::string& pattern);

// The named temporary was moved to a name of its own by a call that never replaces (a rename
// with RENAME_NOREPLACE): its old name is forgotten, so nothing removes what stands there now.
void keep_named_file(const std::string& name);

// Moves the temporary over the target; the name is forgotten once it is gone. False with errno
// when the rename fails, and the temporary stays.
bool rename_named_temporary(const std::string& name, const std::string& target);

// Removes the temporary and forgets its name.
void remove_named_temporary(const std::string& name);

// A file without a name in the folder (Linux's O_TMPFILE), opened for writing with the mode; -1
// where the system or the file system has none.
int make_unnamed_temporary(const std::string& folder, mode_t mode);

// What the savers call to make an unnamed temporary: make_unnamed_temporary, or in a test a
// refusal, to take the named way as on a file system without unnamed files.
using unnamed_temporary_call = int (*)(const std::string& folder, mode_t mode);
extern unnamed_temporary_call unnamed_temporary_maker;

// Gives the unnamed temporary the name of a fresh file beside the target and moves it over
// the target, with the stop signals held, so that no name of it is ever left. False with errno
// when that fails; the target is then as it was.
bool link_unnamed_temporary(int fd, const std::string& target);

// Gives the unnamed temporary the name, only where nothing stands under it yet: a file that is
// complete appears under its name whole or not at all. False with errno (EEXIST where
// something stands there).
bool name_unnamed_temporary(int fd, const std::string& name);

// For programs that run to an end (hmktool): SIGINT, SIGTERM and SIGHUP remove every named
// temporary that exists, then end the program as the signal would have. A signal the program
// was started to ignore stays ignored.
void remove_temporaries_when_stopped();
