/*
 * Works out which sectors a map tool touches and what it writes there. For a stroke, stroke_path
 * joins the visited sectors with orthogonal_steps, and lay_way then sets the ways along that path;
 * lay_way relies on consecutive sectors being neighbours. Filling and road types stand apart from
 * this and leave the table unchanged.
 */
#include "lib/map/map_strokes.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <deque>

#include "lib/grid/sector_grid.h"
#include "lib/map/sector_edits.h"
#include "lib/map/sector_types.h"
#include "lib/map/ways.h"

namespace {

// The direction from a sector to its orthogonal neighbour.
int direction_between(int from, int to) {
    // At the map's edge neighbour_index gives nothing, which equals no sector. The result is -1
    // when the two are the same sector or do not touch.
    for (const int direction : {north, south, east, west}) {
        if (neighbour_index(from, direction) == to) {
            return direction;
        }
    }
    return -1;
}

}  // namespace

std::vector<int> orthogonal_steps(int from, int to) {
    const grid_place a = place_of_sector(from);
    const grid_place b = place_of_sector(to);
    const int rows = std::abs(b.row - a.row);
    const int columns = std::abs(b.column - a.column);
    const int row_step = b.row > a.row ? 1 : -1;
    const int column_step = b.column > a.column ? 1 : -1;
    std::vector<int> steps;
    grid_place at = a;
    int rows_moved = 0;
    int columns_moved = 0;
    // One row down and two columns right gives east, south, east: 1*1 <= 1*2 goes sideways, 3*1 <=
    // 1*2 fails and goes down, 3*1 <= 3*2 goes sideways. The equal sign sends a pure diagonal
    // sideways first. Once all rows are done the comparison always holds, so the path cannot
    // overshoot the target row.
    while (rows_moved < rows || columns_moved < columns) {
        // East or west when the middle of the next column lies no further along the line than
        // the middle of the next row: (columns_moved + ½) / columns against
        // (rows_moved + ½) / rows, compared without dividing.
        const bool sideways = columns_moved < columns &&
                              (2 * columns_moved + 1) * rows <= (2 * rows_moved + 1) * columns;
        if (sideways) {
            at.column += column_step;
            ++columns_moved;
        } else {
            at.row += row_step;
            ++rows_moved;
        }
        steps.push_back(sector_of_place(at));
    }
    return steps;
}

std::vector<int> stroke_path(const std::vector<int>& visited) {
    std::vector<int> path;
    for (const int sector : visited) {
        if (path.empty()) {
            path.push_back(sector);
        } else if (sector != path.back()) {
            // The steps leave out their starting sector, so the joint is not entered twice.
            const std::vector<int> steps = orthogonal_steps(path.back(), sector);
            path.insert(path.end(), steps.begin(), steps.end());
        }
    }
    return path;
}

void lay_way(sector_table& sectors, const std::vector<int>& path, std::uint8_t way) {
    // Starts at the second sector, so an empty path or a single sector changes nothing.
    for (std::size_t step = 1; step < path.size(); ++step) {
        const int from = path[step - 1];
        const int to = path[step];
        const int direction = direction_between(from, to);
        assert(direction >= 0 && "a path of orthogonal steps, as stroke_path makes it");
        set_way(sectors[from], direction, way);
        set_way(sectors[to], opposite_direction(direction), way);
    }
}

std::optional<std::uint8_t> road_type_of(std::uint8_t type) {
    static constexpr struct {
        const char* ground;
        const char* road;
    } roads[] = {
        {"Plains", "Plains, road"},     {"Woods", "Woods, road"},   {"Farmland", "Farm, road"},
        {"Tropical", "Tropical, road"}, {"Forest", "Forest, road"}, {"Hills", "Mountain, road"},
        {"Coastline", "Coastal, road"}, {"Desert", "Desert, road"}, {"Swamp", "Swamp, road"},
    };
    // Matching by name keeps the table free of type numbers. Only the ground column is compared,
    // which is why a road type finds no entry.
    for (const auto& [ground, road] : roads) {
        if (get_secinfo(ground) == type) {
            return static_cast<std::uint8_t>(get_secinfo(road));
        }
    }
    return std::nullopt;
}

std::vector<int> same_type_area(const sector_table& sectors, int start) {
    const std::uint8_t type = sectors[start].sector_type;
    // Sectors count from 1, so slot 0 stays unused.
    std::vector<bool> reached(sector_count + 1, false);
    std::deque<int> open = {start};
    reached[static_cast<std::size_t>(start)] = true;
    std::vector<int> area;
    while (!open.empty()) {
        const int sector = open.front();
        open.pop_front();
        area.push_back(sector);
        for (const int direction : {north, south, east, west}) {
            const auto next = neighbour_index(sector, direction);
            if (next && !reached[static_cast<std::size_t>(*next)] &&
                sectors[*next].sector_type == type) {
                // Marked when queued rather than when taken out; otherwise a sector next to two
                // reached ones would be queued and listed twice.
                reached[static_cast<std::size_t>(*next)] = true;
                open.push_back(*next);
            }
        }
    }
    // The search finds sectors by distance from the start, not by index.
    std::sort(area.begin(), area.end());
    return area;
}
