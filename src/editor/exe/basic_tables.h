#pragma once

#include <string>

class byte_source;

// The mines, groups and towns of the editor state, filled from the default files and from an
// executable, and written into one.

// The 27 group labels; every data byte 0.
void init_enemy_groups();

// The towns, the six mines at -1 with income "0", then the default mines from tlx_mine.dat
// beside the program. False when that file cannot be opened.
bool init_towns_and_mines();

// Default groups and mines into the tables. False when the file cannot be opened; the tables
// are untouched then. A file shorter than its block raises io_error and also leaves the tables
// as they were.
bool read_enemy_defaults(const std::string& path);
bool read_mine_defaults(const std::string& path);

// Both default files, tlx_mine.dat first; tlx_basic.dat is only read when that worked.
bool load_basic_defaults();

// The blocks of the build state.version_index from an open executable into the tables; always
// true.
bool read_mine_blocks(byte_source& exe);
bool read_enemy_block(byte_source& exe);

// Mines and groups from the executable of build state.version_index, and whether it carries
// the patch. False when the file cannot be opened or is no longer of that build; the tables
// and the flag are untouched then.
bool read_basic(const std::string& path, bool& patched);

// The tables into the executable of build state.version_index, then the patch (mode 1) or
// unpatch (any other mode) payload from beside the program; see write_executable_basic.
bool write_basic(const std::string& path, int mode);
