#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/map/sector_record.h"

// What can be wrong with the ways of a map, beyond what a file can hold: the editor's pages
// accept each of these (a one-way way may be meant), so they are findings, not errors.
enum class finding_kind {
    way_disagrees,  // a sector's way to its neighbour is not the neighbour's way back
    edge_way,       // a way off the map's edge differs from the reference map's way there
    unknown_value,  // a type or way value that names no sector type (39..255)
};

// "way-disagrees", "edge-way", "unknown-value": the names scripts use.
std::string finding_kind_name(finding_kind kind);
std::optional<finding_kind> finding_kind_from_name(const std::string& name);

struct way_finding {
    finding_kind kind;
    int sector;     // 1..256
    int direction;  // north, south, east, west; -1 for the sector's own type
    std::string text;
};

// True when the way from `sector` towards its neighbour in `direction` differs from the
// neighbour's way back. False at the map's edge.
bool way_disagrees(const sector_table& sectors, int sector, int direction);

// True when `sector` lies at the map's edge in `direction` and its way there differs from
// the reference map's.
bool edge_way_differs(const sector_table& sectors, const sector_table& reference, int sector,
                      int direction);

// Every finding of the map, sector by sector from A1, each disagreeing pair named once (by
// its northern or western sector). `reference` is the map whose edge ways count as right:
// the default map data.
std::vector<way_finding> find_way_problems(const sector_table& sectors,
                                           const sector_table& reference);
