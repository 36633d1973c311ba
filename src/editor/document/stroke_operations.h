#pragma once

#include <cstdint>
#include <vector>

class editor_document;

// The changes the map's tools make, each one undo step for a whole stroke of the pointer, pushed
// once the stroke is over. A stroke is given as the sectors the pointer passed over, in order;
// jumps between sectors that are not neighbours are filled in with orthogonal steps.

// "Way path": along the stroke every sector's way towards the next and the next one's way back
// take `way`, whether or not "Keep ways in agreement" is on: the path lays both. With
// `road_types` every sector of the path whose ground has a "…, road" type takes it.
void lay_way_path(editor_document& document, const std::vector<int>& visited, std::uint8_t way,
                  bool road_types);

// "Type brush": every sector of the stroke takes `type`. Only types change; no way does.
void paint_sector_type(editor_document& document, const std::vector<int>& visited,
                       std::uint8_t type);

// "Fill": the sectors joined to `start` through sectors of its type take `type`. Gives how
// many sectors the area holds.
int fill_sector_type(editor_document& document, int start, std::uint8_t type);
