#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/map/sector_record.h"

// What the map's tools change, as rules over the sector table: the path a stroke of the
// pointer takes from sector to sector, the ways a path lays, the road type a sector's ground
// has, and the area a fill covers. Sectors are indexes 1..256.

// The sectors after `from` up to and including `to`, each an orthogonal neighbour of the one
// before, as close to the straight line between the two as the grid allows; a diagonal step is
// taken as two, east or west first, then north or south. Empty when the two are one.
std::vector<int> orthogonal_steps(int from, int to);

// The sectors the pointer passed over, in order, joined into a path of orthogonal steps: every
// jump between sectors that are not neighbours is filled in by orthogonal_steps. A sector met
// twice in a row counts once.
std::vector<int> stroke_path(const std::vector<int>& visited);

// Along a path of orthogonal steps (as stroke_path gives it): every sector's way towards the next
// and the next one's way back take `way`.
void lay_way(sector_table& sectors, const std::vector<int>& path, std::uint8_t way);

// The "…, road" type of a sector type's ground: "Plains" gives "Plains, road", "Farmland"
// "Farm, road", "Coastline" "Coastal, road", "Hills" "Mountain, road". Nothing for a type
// without one (a road type itself, water, a town, a site, a value that names no type).
std::optional<std::uint8_t> road_type_of(std::uint8_t type);

// The sectors joined to `start` by orthogonal steps through sectors of its type, `start`
// included, in index order.
std::vector<int> same_type_area(const sector_table& sectors, int start);
