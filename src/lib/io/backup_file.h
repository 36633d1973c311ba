#pragma once

#include <functional>
#include <optional>
#include <string>

class byte_source;

// The name of the one backup kept of a file the editor changes in place: the file's own name
// followed by ".bak", in the same folder.
std::string backup_name_of(const std::string& path);

// Why the file under the backup's name does not hold an original of the file being changed
// (for a game executable: it is no executable of the same build), or nothing when it does.
// Given the backup open for reading.
using backup_check = std::function<std::optional<std::string>(byte_source& backup)>;

// Makes sure a backup of the file stands beside it before the editor changes the file in
// place; the caller holds the file's lock (file_lock.h), so no other writer makes one
// meanwhile. The file is the one a symbolic link leads to, and its backup lies beside it, not
// beside the link.
// - A backup that exists already is left alone: it holds the oldest original. It counts only
//   when it is a regular file, not the file itself under a second name (a link or a hard link),
//   and holds_original finds an original in it; anything else under the backup's name is
//   refused with the reason.
// - Otherwise the file is copied whole and flushed to disk before the copy takes the backup's
//   name, so a backup that exists is always complete, and the folder is flushed after it. The
//   copy has no name until then where the file system allows it (O_TMPFILE), so a copy stopped
//   by anything, kill -9 too, leaves nothing; elsewhere it is a named temporary that a stopped
//   hmktool removes. Where the file system keeps no second name for a file (exFAT, many network
//   shares) that temporary is renamed to the backup's name, never over a backup that appeared
//   meanwhile, so the copy needs no more room than the file itself.
// Gives why the backup could not be made or used, or nothing when one stands there.
std::optional<std::string> keep_first_backup(const std::string& path,
                                             const backup_check& holds_original);

// The calls that give a named copy the backup's name: link(2), and where the file system keeps
// no second name for a file, a rename that never replaces (renameat2 with RENAME_NOREPLACE).
// Tests replace them to play file systems without hard links or without that rename.
using link_call = int (*)(const char* from, const char* to);
extern link_call backup_link;
extern link_call backup_rename_exclusive;
