/*
 * Builds the display text for the surroundings of one sector. Each direction is resolved through
 * neighbour_index, then the neighbour's type and its way back are read from the table and turned
 * into names by type_name_of. The table is only read, and where the map ends there is no record to
 * read, so the no_neighbour text stands in for each value.
 */
#include "lib/map/neighbours.h"

#include <cstdint>
#include <optional>

#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"
#include "lib/map/ways.h"
#include "lib/text/text_helpers.h"

namespace {

std::string description_line(const sector_table& sectors, const char* heading, int sector,
                             int direction) {
    return std::string("   ") + heading + ": " +
           neighbour_name(sector, direction).value_or(no_neighbour) +
           "     Type: " + neighbour_type_name(sectors, sector, direction) +
           "          Type of way: " + way_type_name(sectors, sector, direction);
}

}  // namespace

std::string type_name_of(int value) {
    if (value < sector_type_table::first || value > sector_type_table::last) {
        return "unknown (" + decimal_text(value) + ")";
    }
    // The range check has to come first, because the list has entries for 0 to 38 only: 38 is
    // looked up here, 39 has already become "unknown (39)".
    return sector_type_names[static_cast<std::size_t>(value)];
}

std::string neighbour_type_name(const sector_table& sectors, int sector, int direction) {
    const std::optional<int> neighbour = neighbour_index(sector, direction);
    if (!neighbour) {
        return no_neighbour;
    }
    return type_name_of(sectors[*neighbour].sector_type);
}

std::string way_type_name(const sector_table& sectors, int sector, int direction) {
    const std::optional<int> neighbour = neighbour_index(sector, direction);
    if (!neighbour) {
        return no_neighbour;
    }
    // This reads the neighbour's record, not the sector's own, so the result can differ from the
    // sector's way in that direction.
    return type_name_of(way_back(sectors[*neighbour], direction));
}

std::vector<std::string> neighbour_description(const sector_table& sectors, int sector) {
    // The lines run North, East, South, West.
    return {
        "Information about the sectors, that border " + sector_name(sector) + ":",
        description_line(sectors, "North", sector, north),
        description_line(sectors, "East", sector, east),
        description_line(sectors, "South", sector, south),
        description_line(sectors, "West", sector, west),
    };
}
