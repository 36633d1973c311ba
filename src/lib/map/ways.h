#pragma once

#include <cstdint>

#include "lib/grid/sector_grid.h"
#include "lib/map/sector_record.h"

// The sector's way towards a neighbour, by the grid's direction codes.
inline std::uint8_t way_towards(const sector_record& sector, int direction) {
    switch (direction) {
        case north:
            return sector.way_north;
        case south:
            return sector.way_south;
        case east:
            return sector.way_east;
        default:
            return sector.way_west;
    }
}

inline int opposite_direction(int direction) {
    switch (direction) {
        case north:
            return south;
        case south:
            return north;
        case east:
            return west;
        default:
            return east;
    }
}

// The neighbour's way that leads back into the sector it borders in `direction`.
inline std::uint8_t way_back(const sector_record& neighbour, int direction) {
    return way_towards(neighbour, opposite_direction(direction));
}
