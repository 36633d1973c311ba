#pragma once

#include <optional>
#include <string>

#include "lib/map/sector_record.h"

// The map whose ways off the map's edge count as right when the map data is checked (the
// default map data), read for reading only. Nothing when the file cannot be opened or holds
// fewer than 2,304 bytes.
std::optional<sector_table> read_reference_map(const std::string& path);
