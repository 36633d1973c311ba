#include "lib/map/map_strokes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"
#include "lib/map/ways.h"

namespace {

int at(const std::string& name) {
    return sector_of_place(*parse_sector_name(name));
}

std::vector<int> sectors(const std::vector<std::string>& names) {
    std::vector<int> list;
    for (const auto& name : names) {
        list.push_back(at(name));
    }
    return list;
}

std::uint8_t type(const char* name) {
    return static_cast<std::uint8_t>(get_secinfo(name));
}

TEST(map_strokes, steps_between_two_sectors_are_orthogonal_and_follow_the_line) {
    const struct {
        const char* from;
        const char* to;
        std::vector<std::string> steps;
    } cases[] = {
        {"C3", "C3", {}},
        {"C3", "C6", {"C4", "C5", "C6"}},
        {"F9", "C9", {"E9", "D9", "C9"}},
        // A diagonal is two steps, east or west first.
        {"C3", "D4", {"C4", "D4"}},
        {"D4", "C3", {"D3", "C3"}},
        {"C3", "B2", {"C2", "B2"}},
        {"A1", "C3", {"A2", "B2", "B3", "C3"}},
        // Steeper lines take more rows between the columns, and never jump a corner.
        {"A1", "E2", {"B1", "C1", "C2", "D2", "E2"}},
        {"P16", "P13", {"P15", "P14", "P13"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orthogonal_steps(at(c.from), at(c.to)), sectors(c.steps))
            << c.from << " to " << c.to;
    }
}

TEST(map_strokes, a_stroke_joins_what_the_pointer_passed_over_into_one_path) {
    // The pointer jumped from A1 to A4, stayed on A4, then went back diagonally.
    EXPECT_EQ(stroke_path(sectors({"A1", "A4", "A4", "B3"})),
              sectors({"A1", "A2", "A3", "A4", "A3", "B3"}));
    EXPECT_EQ(stroke_path(sectors({"K7"})), sectors({"K7"}));
    EXPECT_TRUE(stroke_path({}).empty());
}

TEST(map_strokes, a_way_laid_along_a_path_sets_each_way_and_its_way_back) {
    sector_table map;
    const std::uint8_t road = type("Road");
    // East along row K, then south into L3: the turn at K3 gets two ways.
    lay_way(map, sectors({"K1", "K2", "K3", "L3"}), road);
    EXPECT_EQ(map[at("K1")].way_east, road);
    EXPECT_EQ(map[at("K2")].way_west, road);
    EXPECT_EQ(map[at("K2")].way_east, road);
    EXPECT_EQ(map[at("K3")].way_west, road);
    EXPECT_EQ(map[at("K3")].way_south, road);
    EXPECT_EQ(map[at("L3")].way_north, road);
    EXPECT_EQ(map[at("K3")].way_east, 0) << "no way beyond the path's end";
    EXPECT_EQ(map[at("K1")].way_west, 0) << "no way before its start";
    EXPECT_EQ(map[at("K1")].sector_type, 0) << "the types stay";
}

TEST(map_strokes, a_ground_with_a_road_type_gives_it) {
    const struct {
        const char* ground;
        const char* road;  // nullptr: none
    } cases[] = {
        {"Plains", "Plains, road"},
        {"Woods", "Woods, road"},
        {"Farmland", "Farm, road"},
        {"Tropical", "Tropical, road"},
        {"Forest", "Forest, road"},
        {"Hills", "Mountain, road"},
        {"Coastline", "Coastal, road"},
        {"Desert", "Desert, road"},
        {"Swamp", "Swamp, road"},
        {"Plains, road", nullptr},
        {"Road", nullptr},
        {"Urban", nullptr},
        {"Water", nullptr},
        {"River (e-w)", nullptr},
        {"Impassable", nullptr},
        {"SAM site", nullptr},
        {"Desert, SAM site", nullptr},
    };
    for (const auto& c : cases) {
        const auto road = road_type_of(type(c.ground));
        if (c.road == nullptr) {
            EXPECT_FALSE(road.has_value()) << c.ground;
        } else {
            EXPECT_EQ(road, type(c.road)) << c.ground;
        }
    }
    EXPECT_FALSE(road_type_of(39).has_value()) << "a value that names no type";
    EXPECT_FALSE(road_type_of(255).has_value());
}

// A lake of Water in the map's corner, B1:B3 and A1:A4 with a tongue C1, beside a diagonal
// neighbour D2 that touches it only at a corner.
TEST(map_strokes, a_fill_area_is_the_sectors_of_one_type_joined_orthogonally) {
    sector_table map;
    for (int s = 1; s <= sector_count; ++s) {
        map[s].sector_type = type("Plains");
    }
    for (const char* name : {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "C1", "D2"}) {
        map[at(name)].sector_type = type("Water");
    }
    EXPECT_EQ(same_type_area(map, at("B2")),
              sectors({"A1", "A2", "A3", "A4", "B1", "B2", "B3", "C1"}));
    EXPECT_EQ(same_type_area(map, at("D2")), sectors({"D2"})) << "a corner joins nothing";
    EXPECT_EQ(same_type_area(map, at("P16")).size(), 256u - 9u);
}

}  // namespace
