#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "lib/exe/basic_types.h"
#include "lib/io/data_files.h"

class byte_file;

// The layouts of the three blocks, in the executable and in the default files alike.
inline constexpr std::size_t mine_record_size = 6;
inline constexpr std::size_t mine_block_size = mine_record_size * mine_count;           // 36
inline constexpr std::size_t income_block_size = 4 * mine_count;                        // 24
inline constexpr std::size_t enemy_block_size = enemy_record_size * enemy_group_count;  // 540
// tlx_mine.dat: a mine block followed at once by an income block.
inline constexpr std::size_t mine_defaults_size = mine_block_size + income_block_size;  // 60

// The 13 towns a mine can belong to, index 0 first.
extern const std::array<std::string, town_count> town_names;

// The label of group 1..27 in the basic page's list.
const char* enemy_group_label(int group);

// The 27 group labels; every data byte 0.
void init_enemy_groups();

// The towns, the six mines at -1 with income "0", then the default mines from tlx_mine.dat
// beside the program. False when that file cannot be opened.
bool init_towns_and_mines();

// Default groups and mines. False when the file cannot be opened; the tables are untouched
// then. A file shorter than its block raises io_error and also leaves the tables as they were.
bool read_enemy_defaults(const std::string& path);
bool read_mine_defaults(const std::string& path);

// Both default files, tlx_mine.dat first; tlx_basic.dat is only read when that worked.
bool load_basic_defaults();

// The blocks of the build state.version_index from an open executable; always true.
bool read_mine_blocks(byte_file& exe);
bool read_enemy_block(byte_file& exe);

// Mines and groups from the executable of build state.version_index, and whether it carries
// the patch. False when the file cannot be opened or is no longer of that build; the tables
// and the flag are untouched then.
bool read_basic(const std::string& path, bool& patched);
