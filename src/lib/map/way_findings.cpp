/*
 * Checks a map and reports what stands out as a list of findings with ready-made text.
 * find_way_problems goes through the sectors in index order and, for each, first collects values
 * that name no type, then compares its ways: with the neighbour's way back inside the map, with
 * the reference map at the edge. The two comparisons are also available on their own as
 * way_disagrees and edge_way_differs. Neither map is changed.
 */
#include "lib/map/way_findings.h"

#include <array>

#include "lib/grid/sector_grid.h"
#include "lib/map/map_text.h"
#include "lib/map/neighbours.h"
#include "lib/map/ways.h"

namespace {

// These stand in the order of the finding_kind enumerators, as the names are converted to and from
// kinds by position.
constexpr std::array<const char*, 3> kind_names = {"way-disagrees", "edge-way", "unknown-value"};
// Indexed by the grid's direction codes, so south comes before east here, unlike in text_order.
constexpr std::array<const char*, 4> direction_names = {"north", "south", "east", "west"};
// The order the map's text writes the ways in, which the findings of a sector follow.
constexpr std::array<int, 4> text_order = {north, east, south, west};

bool names_a_type(int value) {
    return value >= sector_type_table::first && value <= sector_type_table::last;
}

// Values as the map's text and diff write them, names in quotes, so that a name with a comma
// ("Desert, road") reads as one.
std::string way_text(int sector, int direction, std::uint8_t value) {
    // The direction must be 0 to 3. The -1 that marks a sector's own type would make at() throw,
    // so the finding for a type puts its text together without this function.
    return sector_name(sector) + " " + direction_names.at(static_cast<std::size_t>(direction)) +
           " " + type_text(value);
}

void add_unknown_values(const sector_table& sectors, int sector, std::vector<way_finding>& out) {
    const sector_record& record = sectors[sector];
    if (!names_a_type(record.sector_type)) {
        out.push_back({finding_kind::unknown_value, sector, -1,
                       sector_name(sector) + " type " + type_text(record.sector_type) +
                           " names no sector type"});
    }
    for (int direction : text_order) {
        const std::uint8_t way = way_towards(record, direction);
        if (!names_a_type(way)) {
            out.push_back({finding_kind::unknown_value, sector, direction,
                           way_text(sector, direction, way) + " names no sector type"});
        }
    }
}

void add_way_findings(const sector_table& sectors, const sector_table& reference, int sector,
                      std::vector<way_finding>& out) {
    for (int direction : text_order) {
        const std::uint8_t way = way_towards(sectors[sector], direction);
        // For one direction at most one of the two checks can hold: this one needs the neighbour
        // to be absent, the next needs it to be present.
        if (edge_way_differs(sectors, reference, sector, direction)) {
            out.push_back({finding_kind::edge_way, sector, direction,
                           way_text(sector, direction, way) + " leads off the map, where " +
                               type_text(way_towards(reference[sector], direction)) +
                               " is expected"});
        }
        // Each pair once: from the sector above or to the left.
        if ((direction == south || direction == east) &&
            way_disagrees(sectors, sector, direction)) {
            // way_disagrees is true only where a neighbour exists, so the optional holds a value.
            const int neighbour = *neighbour_index(sector, direction);
            const int back = opposite_direction(direction);
            out.push_back({finding_kind::way_disagrees, sector, direction,
                           way_text(sector, direction, way) + " but " +
                               way_text(neighbour, back, way_towards(sectors[neighbour], back))});
        }
    }
}

}  // namespace

std::string finding_kind_name(finding_kind kind) {
    return kind_names[static_cast<std::size_t>(kind)];
}

std::optional<finding_kind> finding_kind_from_name(const std::string& name) {
    for (std::size_t i = 0; i < kind_names.size(); ++i) {
        if (name == kind_names[i]) {
            // The position in the list is the enumerator's value. Names must match exactly, letter
            // case included, and any other text gives no kind.
            return static_cast<finding_kind>(i);
        }
    }
    return std::nullopt;
}

bool way_disagrees(const sector_table& sectors, int sector, int direction) {
    const std::optional<int> neighbour = neighbour_index(sector, direction);
    // The test for a neighbour comes first, so that at the edge the result is false before the
    // optional is dereferenced.
    return neighbour &&
           way_towards(sectors[sector], direction) != way_back(sectors[*neighbour], direction);
}

bool edge_way_differs(const sector_table& sectors, const sector_table& reference, int sector,
                      int direction) {
    // Both maps are read at the same sector and direction, and a way that has a neighbour never
    // counts, however much it differs from the reference.
    return !neighbour_index(sector, direction) &&
           way_towards(sectors[sector], direction) != way_towards(reference[sector], direction);
}

std::vector<way_finding> find_way_problems(const sector_table& sectors,
                                           const sector_table& reference) {
    std::vector<way_finding> findings;
    for (int sector = 1; sector <= sector_count; ++sector) {
        // One byte can give two findings. If A1's way east is 45 and its neighbour's way back is
        // 1, the list has "A1 east 45 names no sector type" and, later, the disagreement with
        // "Road".
        add_unknown_values(sectors, sector, findings);
        add_way_findings(sectors, reference, sector, findings);
    }
    return findings;
}
