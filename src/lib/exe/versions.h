#pragma once

#include <cstdint>
#include <string>

#include "editor/state/editor_state.h"

class byte_file;

// Fill the two tables of the known builds. Every build-specific number lives in versions.cpp.
void init_versions();
void init_version_offsets();

// Offsets of a build's row, by name.
struct patch_entry {
    std::int32_t exe_offset;
    std::int32_t source_offset;
    std::int32_t length;
};
patch_entry patch_entry_of(int build, int entry);
std::int32_t mine_block_of(int build);
std::int32_t income_block_of(int build);
std::int32_t enemy_block_of(int build);
// The entry whose area begins with "map.bin" once the patch is applied.
int marker_entry_of(int build);
