#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world.h"

using bytes = std::vector<std::uint8_t>;

// tlx_add.dat at the path: the world's sector types, ways and enemy counts, written as the
// editor writes a map data file, the carried byte of every record 0.
void write_default_map_data(const world& w, const std::string& path);

// The way leaving a sector in one direction (north, east, south, west of the sector grid), as
// a sector type index.
int way_of(const world& w, int sector, int direction);

// tlx_basic.dat: 27 groups of 20 bytes, the six edited values at bytes 4 to 9.
bytes enemy_defaults_bytes(const world& w);

// tlx_mine.dat: the six mine records (column, 0, row, 0, town, 0), then the six incomes as
// 32-bit little-endian numbers.
bytes mine_defaults_bytes(const world& w);

// A payload file as long as the longest range any build reads from it, zero but for
// `marker` at the start of each build's marker range.
bytes payload_bytes(const std::string& marker);
