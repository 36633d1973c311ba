#pragma once

#include <cstdint>
#include <string>

class byte_source;

// The known build (1..5) of the executable at the path, by its exact size and signature, or
// -1 when it matches none or cannot be opened. It is only read, so a write-protected executable
// is recognised; a save finds out that it cannot write it when it opens it to write. Reports
// nothing.
int detect_build(const std::string& path);

// The same for an open file: every build is asked in turn and the last that matches wins
// (the sizes all differ, so at most one can).
int detect_build(byte_source& exe);

// True when the signature "Release" stands at the offset of the open executable. A move that
// fails counts as a mismatch.
bool signature_at(byte_source& exe, std::int64_t offset);

// True when the build's signature stands at the build's signature offset.
bool signature_matches(byte_source& exe, int build);

// True when the open executable has the build's exact size and its signature. Detection asks
// it of every build; reading and writing ask it again of the detected build, since the file
// may have been replaced in between.
bool is_of_build(byte_source& exe, int build);

// The build (1..5) whose exact size the file has, or -1.
int build_of_size(std::int64_t size);

// Why an open file of no known build is none: its size fits no build, or it has a build's
// size without that build's signature.
std::string why_no_known_build(byte_source& exe);

// True when the marker entry of the build begins with "map.bin" (letter case counts): the
// executable reads its sectors from the external map data file.
bool is_patched(byte_source& exe, int build);
