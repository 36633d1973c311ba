#pragma once

#include <optional>
#include <string>

#include "lib/exe/basic_types.h"

class byte_source;

// The default mines of tlx_mine.dat and the default groups of tlx_basic.dat, from the first
// 60 and 540 bytes of the file. Nothing when the file cannot be opened; a file shorter than
// its block raises io_error. Only read, so a write-protected program folder still gives them.
std::optional<mine_table> read_default_mines(const std::string& path);
std::optional<enemy_group_table> read_default_groups(const std::string& path);

// The mines and the groups of an open executable, from the blocks at the build's offsets.
// A block beyond the end of the file raises io_error.
mine_table read_mines(byte_source& exe, int build);
enemy_group_table read_enemy_groups(byte_source& exe, int build);

// What an executable holds for the editor: its basic settings and whether it carries the
// patch for the external map data.
struct executable_basic {
    basic_settings settings;
    bool patched = false;
};

// Everything above from an open executable of the build.
executable_basic read_executable_basic(byte_source& exe, int build);
