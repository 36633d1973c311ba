#pragma once

#include <optional>
#include <string>

// Makes sure the backup NAME.bak of the game executable of the build (1..5) stands beside it,
// before the executable is changed in place or replaced (keep_first_backup, lib/io): made now
// as a copy of the executable, or found there already. A file found there counts as the
// backup only when its content makes it an executable of the same build, whatever its size
// says: a file of zeros, another build or another program under the name is refused. Gives why
// the backup cannot be made or used, or nothing when it stands there. The caller holds the
// executable's lock (lib/io/file_lock.h).
std::optional<std::string> keep_executable_backup(const std::string& path, int build);
