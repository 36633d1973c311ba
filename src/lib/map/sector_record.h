#pragma once

#include <cstdint>
#include <string>

#include "lib/grid/indexed_table.h"

// The nine one-byte values of one sector. In a map data file the bytes stand in another
// order (ways first); see map_data.h.
struct sector_record {
    std::uint8_t sector_type = 0;
    std::uint8_t way_north = 0;
    std::uint8_t way_east = 0;
    std::uint8_t way_south = 0;
    std::uint8_t way_west = 0;
    std::uint8_t yellow_shirts = 0;
    std::uint8_t red_shirts = 0;
    std::uint8_t black_shirts = 0;
    // Never shown or edited: carried from the file read to the file written.
    std::uint8_t extra = 0;

    bool operator==(const sector_record&) const = default;
};

using sector_table = indexed_table<sector_record, 1, 256>;
using sector_type_table = indexed_table<std::string, 0, 38>;
