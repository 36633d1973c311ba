#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/exe/builds.h"
#include "lib/grid/indexed_table.h"

// One known build of the game executable, as the editor state lists it.
struct versiontype {
    std::string label;
    std::int32_t signature_offset = 0;
    std::vector<std::uint8_t> signature;
    std::int32_t file_size = 0;
};

// One build's row of 33 offsets, positions 1..33: patch_exe_offset of entries 1..10,
// patch_source_offset of entries 1..10, patch_length of entries 1..10, then mine_block,
// income_block and enemy_block.
using version_offset_row = indexed_table<std::int32_t, 1, 33>;

using version_table = indexed_table<versiontype, 1, build_count>;
using version_offset_table = indexed_table<version_offset_row, 1, build_count>;
