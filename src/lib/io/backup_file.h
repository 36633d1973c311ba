#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The name of the one backup kept of a file the editor changes in place: the file's own name
// followed by ".bak", in the same folder.
std::string backup_name_of(const std::string& path);

// Whether a file of the given size may be the backup of the file being changed (for a game
// executable: one of a known build's size).
using backup_size_check = std::function<bool(std::int64_t size)>;

// Makes sure a backup of the file stands beside it before the editor changes the file in
// place. A backup that exists already is left alone: it holds the oldest original. It counts
// only when it is a regular file, not the file itself under a second name (a link or a hard
// link), of a size is_backup_size accepts; anything else under the backup's name is refused
// with the reason. Otherwise the file is copied whole, flushed to disk and only then put under
// the backup's name, so a backup that exists is always complete; where the file system keeps
// no second name for a file the copy is made under the backup's name directly, created only
// where nothing stands yet, and removed again when it is not whole. Gives why the backup could
// not be made or used, or nothing when one stands there.
std::optional<std::string> keep_first_backup(const std::string& path,
                                             const backup_size_check& is_backup_size);

// The call that gives the finished copy the backup's name (link(2)); a test replaces it to play
// a file system without hard links.
using link_call = int (*)(const char* from, const char* to);
extern link_call backup_link;
