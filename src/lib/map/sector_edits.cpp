/*
 * Changes sector records in place, reaching the edited byte through a pointer to member chosen by
 * field or direction. set_field and paste_record write to a list of targets, while make_ways_agree
 * first has disagreeing_pairs collect the differing pairs and then copies one side's way over the
 * other's. A way between two sectors is stored twice, once in each record, which is why a change
 * may have to reach the neighbour as well.
 */
#include "lib/map/sector_edits.h"

#include <algorithm>
#include <array>

#include "lib/grid/sector_grid.h"
#include "lib/map/way_findings.h"
#include "lib/map/ways.h"

namespace {

bool contains(const std::vector<int>& list, int sector) {
    return std::find(list.begin(), list.end(), sector) != list.end();
}

}  // namespace

void set_way(sector_record& record, int direction, std::uint8_t value) {
    record.*member_of(way_field(direction)) = value;
}

std::uint8_t sector_record::*member_of(sector_field field) {
    // The entries must stand in the order of the sector_field enumerators, since the field's value
    // is the index. The extra byte has no enumerator, so no field leads to it.
    static constexpr std::array<std::uint8_t sector_record::*, 8> members = {
        &sector_record::sector_type, &sector_record::way_north,    &sector_record::way_east,
        &sector_record::way_south,   &sector_record::way_west,     &sector_record::yellow_shirts,
        &sector_record::red_shirts,  &sector_record::black_shirts,
    };
    return members[static_cast<std::size_t>(field)];
}

sector_field way_field(int direction) {
    switch (direction) {
        case north:
            return sector_field::way_north;
        case south:
            return sector_field::way_south;
        case east:
            return sector_field::way_east;
        default:
            return sector_field::way_west;
    }
}

std::optional<int> direction_of(sector_field field) {
    switch (field) {
        case sector_field::way_north:
            return north;
        case sector_field::way_south:
            return south;
        case sector_field::way_east:
            return east;
        case sector_field::way_west:
            return west;
        default:
            return std::nullopt;
    }
}

void set_field(sector_table& sectors, const std::vector<int>& targets, sector_field field,
               std::uint8_t value, bool ways_in_agreement) {
    // For the type and the three counts this is empty, so ways_in_agreement has no effect on them.
    const auto direction = direction_of(field);
    for (const int sector : targets) {
        sectors[sector].*member_of(field) = value;
        if (!ways_in_agreement || !direction) {
            continue;
        }
        if (const auto neighbour = neighbour_index(sector, *direction)) {
            // The neighbour is written even when it is not a target itself. Adjacent or repeated
            // targets cannot conflict, because every write in the call stores the same value.
            set_way(sectors[*neighbour], opposite_direction(*direction), value);
        }
    }
}

void paste_record(sector_table& sectors, const std::vector<int>& targets,
                  const sector_record& copied) {
    for (const int sector : targets) {
        sector_record& record = sectors[sector];
        // The assignment of the whole record overwrites the target's own extra byte, so it is kept
        // aside first and put back afterwards.
        const std::uint8_t extra = record.extra;
        record = copied;
        record.extra = extra;
    }
}

std::vector<way_pair> disagreeing_pairs(const sector_table& sectors,
                                        const std::vector<int>& among) {
    std::vector<way_pair> pairs;
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        // Looking only south and east meets each pair once, from its northern or western sector. A
        // listed sector's pairs to the north and west are still found, from the other side, which
        // is why the loop runs over the whole map and tests both sectors against the list.
        for (const int direction : {south, east}) {
            const auto neighbour = neighbour_index(sector, direction);
            if (!neighbour || !way_disagrees(sectors, sector, direction)) {
                continue;
            }
            if (among.empty() || contains(among, sector) || contains(among, *neighbour)) {
                pairs.push_back({sector, direction});
            }
        }
    }
    return pairs;
}

namespace {

// The sector of a pair counted as named: the one in the list, or with both in it, the one
// whose way towards the other was set last.
int named_of_pair(int first, int direction, int second, const std::vector<int>& among,
                  std::optional<int> set_last) {
    const bool has_first = among.empty() || contains(among, first);
    const bool has_second = !among.empty() && contains(among, second);
    // For a pair running east with both sectors listed, set_last == west names the second sector,
    // as its way west is the one just set. An empty set_last equals no direction, so the first
    // sector is named.
    if (has_first && has_second && set_last == opposite_direction(direction)) {
        return second;
    }
    return has_first ? first : second;
}

}  // namespace

int make_ways_agree(sector_table& sectors, const std::vector<int>& among, agreement_winner winner,
                    std::optional<int> set_last) {
    // The list can be collected before any change is made: each pair has two way bytes of its own,
    // so settling one pair neither settles nor upsets another.
    const std::vector<way_pair> pairs = disagreeing_pairs(sectors, among);
    for (const auto& [first, direction] : pairs) {
        // The neighbour always exists here, since disagreeing_pairs leaves out directions that
        // lead off the map.
        const int second = *neighbour_index(first, direction);
        const int back = opposite_direction(direction);
        const int named = named_of_pair(first, direction, second, among, set_last);
        // The first sector wins when both comparisons give the same answer: it is named and the
        // named one wins, or it is not named and the neighbour wins. In the two mixed cases the
        // second sector's way is kept.
        const bool first_wins = (named == first) == (winner == agreement_winner::named_sector);
        if (first_wins) {
            set_way(sectors[second], back, way_towards(sectors[first], direction));
        } else {
            set_way(sectors[first], direction, way_towards(sectors[second], back));
        }
    }
    return static_cast<int>(pairs.size());
}
