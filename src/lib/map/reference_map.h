#pragma once

#include <optional>
#include <string>

#include "lib/map/sector_record.h"

// A map data file read into a table of its own, leaving the editor's table alone: the map
// whose ways off the map's edge count as right when the map data is checked. Nothing when the
// file cannot be opened or holds fewer than 2,304 bytes.
std::optional<sector_table> read_reference_map(const std::string& path);
