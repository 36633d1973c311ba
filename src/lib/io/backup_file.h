#pragma once

#include <optional>
#include <string>

// The name of the one backup kept of a file the editor changes in place: the file's own name
// followed by ".bak", in the same folder.
std::string backup_name_of(const std::string& path);

// Makes sure a backup of the file stands beside it before the editor changes the file in
// place. When anything of the backup's name exists already it is left alone: it holds the
// oldest original. Otherwise the file is copied whole, flushed to disk and only then put under
// the backup's name, so a backup that exists is always complete. Gives why the backup could
// not be made, or nothing when one stands there.
std::optional<std::string> keep_first_backup(const std::string& path);
