#pragma once

#include <string>

// Flushes the folder the path lies in to disk, so that a name just given to a file there (a
// rename over the old file, a new backup) outlasts a power cut: without it the old file can
// come back after one although its bytes were replaced. Gives 0, or errno of a failure that
// leaves the new name unsure (EIO). A folder that cannot be opened for reading, or a file
// system that flushes no folders (EINVAL), counts as done: nothing more can be asked of it.
int sync_folder_of(const std::string& path);
