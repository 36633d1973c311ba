#include "editor/document/stroke_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/document/document_fixture.h"
#include "lib/map/sector_edits.h"
#include "lib/map/way_findings.h"

namespace {

const std::uint8_t desert = type_named("Desert");
const std::uint8_t water = type_named("Water");

std::vector<int> named(const std::vector<std::string>& names) {
    std::vector<int> list;
    for (const auto& name : names) {
        list.push_back(sector_named(name));
    }
    return list;
}

// The ways that differ between two tables, as "C3 east" texts.
std::set<std::string> changed_ways(const sector_table& before, const sector_table& after) {
    std::set<std::string> ways;
    const char* const names[] = {"north", "south", "east", "west"};
    for (int sector = 1; sector <= sector_count; ++sector) {
        for (const int direction : {north, south, east, west}) {
            const sector_field field = way_field(direction);
            if (before[sector].*member_of(field) != after[sector].*member_of(field)) {
                ways.insert(sector_name(sector) + " " + names[direction]);
            }
        }
    }
    return ways;
}

std::set<int> changed_types(const sector_table& before, const sector_table& after) {
    std::set<int> sectors;
    for (int sector = 1; sector <= sector_count; ++sector) {
        if (before[sector].sector_type != after[sector].sector_type) {
            sectors.insert(sector);
        }
    }
    return sectors;
}

struct stroke_case {
    const char* name;
    bool keep_ways;
    std::function<void(editor_document&)> prepare;  // before the history starts counting
    std::function<void(editor_document&)> stroke;
    std::set<std::string> ways;      // the ways that change
    std::vector<std::string> types;  // the sectors whose type changes
    std::uint8_t type;               // what they take
    const char* step;
};

class stroke_operation : public testing::TestWithParam<stroke_case> {};

// Each stroke: exactly the ways and types it names change, as one step named as it did, which
// undoes to the map before and redoes to the same map.
TEST_P(stroke_operation, changes_exactly_its_sectors_in_one_named_step) {
    const stroke_case& c = GetParam();
    started_document start;
    editor_document& document = start.document;
    if (c.prepare) {
        c.prepare(document);
        start.sectors_history().clear();
    }
    document.keep_ways_in_agreement(c.keep_ways);
    const sector_table before = document.sectors();

    c.stroke(document);
    const sector_table after = document.sectors();
    EXPECT_EQ(changed_ways(before, after), c.ways);
    std::set<int> types;
    for (const auto& name : c.types) {
        types.insert(sector_named(name));
        EXPECT_EQ(after[sector_named(name)].sector_type, c.type) << name;
    }
    EXPECT_EQ(changed_types(before, after), types);
    EXPECT_TRUE(disagreeing_pairs(after).empty()) << "a stroke leaves no way disagreeing";
    start.expect_one_step(c.step, before);
}

void plains_to_desert(editor_document& document, const std::vector<std::string>& names) {
    paint_sector_type(document, named(names), desert);
}

const stroke_case stroke_cases[] = {
    {"a_path_along_a_row_lays_each_way_and_the_way_back",
     false,
     {},
     [](editor_document& d) {
         lay_way_path(d, named({"K1", "K2", "K3"}), road, false);
     },
     {"K1 east", "K2 west", "K2 east", "K3 west"},
     {},
     0,
     "Road from K1 to K3"},
    // The pointer went diagonally from C3 to D4: two steps, east first.
    {"a_diagonal_move_is_two_steps",
     false,
     {},
     [](editor_document& d) {
         lay_way_path(d, named({"C3", "D4"}), road, false);
     },
     {"C3 east", "C4 west", "C4 south", "D4 north"},
     {},
     0,
     "Road from C3 to D4"},
    // A jump of the pointer is filled in along the line.
    {"a_jump_of_the_pointer_is_filled_in",
     true,
     {},
     [](editor_document& d) {
         lay_way_path(d, named({"P13", "P16"}), water, false);
     },
     {"P13 east", "P14 west", "P14 east", "P15 west", "P15 east", "P16 west"},
     {},
     0,
     "Water from P13 to P16"},
    // Plains take "Plains, road"; Water has no road type and stays.
    {"a_path_with_road_types_gives_each_ground_its_road",
     false,
     [](editor_document& d) { paint_sector_type(d, named({"B3"}), water); },
     [](editor_document& d) {
         lay_way_path(d, named({"B2", "B3"}), road, true);
     },
     {"B2 east", "B3 west"},
     {"B2"},
     type_named("Plains, road"),
     "Road from B2 to B3 with road types"},
    {"a_brush_stroke_gives_every_sector_the_type_and_no_way",
     true,
     {},
     [](editor_document& d) {
         plains_to_desert(d, {"A1", "A3", "C3"});
     },
     {},
     {"A1", "A2", "A3", "B3", "C3"},
     desert,
     "Type Desert on 5 sectors"},
    {"a_brush_on_one_sector_names_it",
     false,
     {},
     [](editor_document& d) { plains_to_desert(d, {"G7"}); },
     {},
     {"G7"},
     desert,
     "Type Desert on G7"},
    // Desert on A2, B1 and B2 walls A1 in at the map's corner: the fill from A1 stays there, and
    // a fill from C3 takes the rest of the map around the wall.
    {"a_fill_stays_inside_its_area_at_the_map_edge",
     true,
     [](editor_document& d) {
         plains_to_desert(d, {"A2", "B2", "B1"});
     },
     [](editor_document& d) { fill_sector_type(d, sector_named("A1"), water); },
     {},
     {"A1"},
     water,
     "Fill A1 with Water"},
    {"a_fill_takes_the_whole_area_of_the_type_clicked",
     true,
     [](editor_document& d) {
         plains_to_desert(d, {"A2", "B2", "B1"});
     },
     [](editor_document& d) { fill_sector_type(d, sector_named("A2"), water); },
     {},
     {"A2", "B1", "B2"},
     water,
     "Fill 3 sectors from A2 with Water"},
};

INSTANTIATE_TEST_SUITE_P(cases, stroke_operation, testing::ValuesIn(stroke_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(stroke_operations, a_fill_of_the_whole_map_takes_all_256) {
    started_document start;
    EXPECT_EQ(fill_sector_type(start.document, sector_named("H8"), desert), 256);
    EXPECT_EQ(start.sectors_history().text(0).toStdString(),
              "Fill 256 sectors from H8 with Desert");
}

// A stroke that sets what is there already, or that never reached a sector, is no step.
TEST(stroke_operations, a_stroke_that_changes_nothing_makes_no_step) {
    started_document start;
    editor_document& document = start.document;
    lay_way_path(document, named({"K1", "K2"}), plains, false);
    lay_way_path(document, named({"K1"}), road, false);
    lay_way_path(document, {}, road, true);
    paint_sector_type(document, named({"C3", "C5"}), plains);
    paint_sector_type(document, {}, desert);
    fill_sector_type(document, sector_named("A1"), plains);
    EXPECT_EQ(start.sectors_history().count(), 0);
}

// The history names what each edit set and where.
TEST(stroke_operations, the_page_and_the_paste_name_their_values_and_sectors) {
    started_document start;
    editor_document& document = start.document;
    document.set_current_sector(sector_named("C3"));
    set_sector_field(document, sector_field::red_shirts, 12);
    set_sector_field(document, sector_field::way_south, road);
    document.select(
        {sector_named("C3"), sector_named("C4"), sector_named("D3"), sector_named("D4")});
    paste_into_sectors(document, document.sector(sector_named("A1")), sector_named("A1"));
    set_sector_field(document, sector_field::sector_type, 39);
    const QUndoStack& history = start.sectors_history();
    ASSERT_EQ(history.count(), 4);
    EXPECT_EQ(history.text(0).toStdString(), "Red shirts 12 on C3");
    EXPECT_EQ(history.text(1).toStdString(), "Way south Road on C3");
    EXPECT_EQ(history.text(2).toStdString(), "Paste A1 into 4 sectors");
    EXPECT_EQ(history.text(3).toStdString(), "Type 39 on 4 sectors");
}

}  // namespace
