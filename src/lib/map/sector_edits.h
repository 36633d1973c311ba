#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/map/sector_record.h"

// Changes that touch several sectors at once, as the editor's selection, copy and paste and
// its ways-in-agreement tools make them. Sectors are indexes 1..256; the extra byte of a
// record is never touched.

// The eight values of a record the sector page edits.
enum class sector_field {
    sector_type,
    way_north,
    way_east,
    way_south,
    way_west,
    yellow_shirts,
    red_shirts,
    black_shirts,
};

std::uint8_t sector_record::*member_of(sector_field field);

// The way field towards a neighbour, by the grid's direction codes; the direction of a way
// field, nothing for the type and the counts.
sector_field way_field(int direction);
std::optional<int> direction_of(sector_field field);
// Sets the record's way towards the neighbour in that direction.
void set_way(sector_record& record, int direction, std::uint8_t value);

// Sets one field of every sector given. With `ways_in_agreement`, a way set towards a
// neighbour also sets that neighbour's way back to the same value.
void set_field(sector_table& sectors, const std::vector<int>& targets, sector_field field,
               std::uint8_t value, bool ways_in_agreement = false);

// What "Copy sector" takes: the type, the four ways and the three counts, not the extra byte.
void paste_record(sector_table& sectors, const std::vector<int>& targets,
                  const sector_record& copied);

// The pairs of neighbours whose ways towards each other differ, each pair once, where at
// least one of the two is among `sectors` (all 256 when empty).
struct way_pair {
    int sector;     // the pair's northern or western sector
    int direction;  // south or east: towards the other one
    bool operator==(const way_pair&) const = default;
};
std::vector<way_pair> disagreeing_pairs(const sector_table& sectors,
                                        const std::vector<int>& among = {});

// Which side of a disagreeing pair keeps its way when the two are made to agree.
enum class agreement_winner {
    named_sector,  // the sector in the list given (or the northern/western one of the map)
    neighbour,     // the other one
};

// Makes every disagreeing pair agree; within a list, the sector of the list is the one
// "named". A pair with both sectors in the list names the sector whose way towards the other
// was set last (`set_last`, the direction of the way field the user set), and otherwise, as a
// pair without a list does, its northern or western sector. Returns how many pairs were
// changed.
int make_ways_agree(sector_table& sectors, const std::vector<int>& among, agreement_winner winner,
                    std::optional<int> set_last = std::nullopt);
