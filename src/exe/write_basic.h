#pragma once

#include <string>

inline constexpr const char* patch_payload_name = "tlx_patch.dat";
inline constexpr const char* unpatch_payload_name = "tlx_upatch.dat";

// Writes the mines, incomes and enemy groups into the executable of build
// state.version_index, then the patch (mode 1) or unpatch (any other mode) payload from beside
// the program. Everything is checked before the first byte goes into the executable: every
// income must fit 32 bits, the payload must open and hold every range of the build, and the
// executable must open and still have its build's size. When any of these fails nothing is
// written and the result is false. The executable is overwritten in place, never resized.
bool write_basic(const std::string& path, int mode);
