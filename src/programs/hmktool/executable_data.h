#pragma once

#include <string>

#include "lib/exe/basic_text.h"

class byte_file;

// The known build (1..5) an open file belongs to by its exact size and signature, or -1.
int build_of(byte_file& exe);

// Why an open file of no known build is none: its size fits no build, or it has a build's
// size without that build's signature.
std::string why_no_known_build(byte_file& exe);

// "HMK v.1.07 US", as the editor shows the build.
std::string build_label(int build);

// The mines and groups of an open executable of the build, and whether it carries the patch
// for the external map data.
basic_settings read_executable_settings(byte_file& exe, int build, bool& patched);
