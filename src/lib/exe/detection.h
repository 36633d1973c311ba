#pragma once

#include <string>

class byte_file;

// Sets state.version_index to the known build the executable at the path belongs to (1..5),
// or to -1 when it cannot be opened or matches no build. Reports nothing.
void detect_version(const std::string& path);

// True when the build's signature stands at the build's signature offset of the open
// executable. A move that fails counts as a mismatch.
bool signature_matches(byte_file& exe, int build);

// True when the open executable has the build's exact size and its signature. Detection asks
// it of every build; reading and writing ask it again of the detected build, since the file
// may have been replaced in between.
bool is_of_build(byte_file& exe, int build);

// True when the marker entry of build state.version_index begins with "map.bin" (letter case
// counts): the executable reads its sectors from the external map data file.
bool is_patched(byte_file& exe);
