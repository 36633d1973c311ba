#pragma once

#include <string>

// The two tables of the known builds in the editor state, filled from the library's facts.
void init_versions();
void init_version_offsets();

// Sets state.version_index to the known build of the executable at the path (1..5), or to -1
// when it cannot be opened or matches no build. Reports nothing.
void detect_version(const std::string& path);
