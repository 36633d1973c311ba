#pragma once

#include <string>

#include "lib/exe/basic_types.h"

// Writes the mines, incomes and enemy groups of the settings into the executable at the path,
// of the given known build (just detected), then the patch payload (patch_wanted) or the
// unpatch payload from the payload folder (ending in the path separator). Everything is
// checked before the first byte goes into the executable:
// - every income must fit 32 bits, and the executable must open and still have its build's
//   size and signature; otherwise the result is false and nothing is written;
// - a payload without patch code for the build (a placeholder, a file that cannot be read or
//   ends before the build's ranges, or one that breaks a payload's rules: at least 9826 bytes,
//   and "map.bin" at every build's marker entry in the patch payload, at none in the unpatch
//   payload) is never copied: when the executable is already patched as asked, only
//   the three blocks are written; otherwise nothing is written and io_error says which
//   payload is missing;
// - a backup NAME.bak of the executable, an executable of the same build, must stand beside
//   it, beside the file a link leads to (made now unless one exists); when it cannot be made
//   or what stands there is no such backup nothing is written and io_error says why.
// The executable is overwritten in place, never resized, and flushed to disk before this
// returns. The caller holds the executable's lock
// (lib/io/file_lock.h) from before it detected the build until this returns.
bool write_executable_basic(const std::string& path, int build, const basic_settings& settings,
                            bool patch_wanted, const std::string& payload_folder);

// Writes only the mines, incomes and enemy groups into the executable of the build; the patch
// areas keep their bytes, whatever they hold. The same checks and backup as
// write_executable_basic come first: false and nothing written when an income does not fit
// 32 bits or the executable cannot be opened or is no longer of its build; io_error and
// nothing written when its backup cannot be made.
bool write_basic_blocks(const std::string& path, int build, const basic_settings& settings);
