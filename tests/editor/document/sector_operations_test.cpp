#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "editor/document/document_fixture.h"
#include "editor/document/sector_operations.h"
#include "lib/map/sector_edits.h"

namespace {

struct sector_case {
    const char* name;
    // The chosen sectors (first one current) and the rule's switch.
    std::vector<std::string> chosen;
    bool keep_ways;
    std::function<void(editor_document&)> operation;
    // What must stand afterwards: sector, direction (or -1 for the type), value.
    std::vector<std::tuple<std::string, int, std::uint8_t>> after;
    const char* step;
};

void choose(editor_document& document, const std::vector<std::string>& sectors) {
    document.set_current_sector(sector_named(sectors.front()));
    std::set<int> chosen;
    for (const auto& name : sectors) {
        chosen.insert(sector_named(name));
    }
    document.select(chosen);
}

std::uint8_t value_at(const editor_document& document, const std::string& sector, int direction) {
    return direction < 0 ? document.sector(sector_named(sector)).sector_type
                         : way_of(document, sector, direction);
}

const std::uint8_t hills = type_named("Hills");

class sector_operation : public testing::TestWithParam<sector_case> {};

// Each operation: the values it sets, one step named as it did, undone to the map before and
// redone to the same values.
TEST_P(sector_operation, commits_one_step_that_undoes_and_redoes_whole) {
    const sector_case& c = GetParam();
    started_document start;
    editor_document& document = start.document;
    choose(document, c.chosen);
    document.keep_ways_in_agreement(c.keep_ways);
    const sector_table before = document.sectors();

    c.operation(document);
    for (const auto& [sector, direction, value] : c.after) {
        EXPECT_EQ(value_at(document, sector, direction), value) << sector << " " << direction;
    }
    start.expect_one_step(c.step, before);
}

const sector_case sector_cases[] = {
    {"a_field_of_the_current_sector",
     {"C10"},
     false,
     [](editor_document& d) { set_sector_field(d, sector_field::way_east, road); },
     {{"C10", east, road}, {"C11", west, plains}},
     "Way east Road on C10"},
    {"a_way_with_the_rule_sets_the_way_back",
     {"C10"},
     true,
     [](editor_document& d) { set_sector_field(d, sector_field::way_east, road); },
     {{"C10", east, road}, {"C11", west, road}},
     "Way east Road on C10"},
    // Both chosen, C11 current: each sets its east, C10's way back from C11 follows the rule.
    {"a_way_on_two_neighbours_keeps_both_ways_back",
     {"C11", "C10"},
     true,
     [](editor_document& d) { set_sector_field(d, sector_field::way_east, road); },
     {{"C10", east, road}, {"C11", west, road}, {"C11", east, road}, {"C12", west, road}},
     "Way east Road on 2 sectors"},
    {"the_type_goes_to_every_chosen_sector",
     {"A1", "B2"},
     true,
     [](editor_document& d) { set_sector_field(d, sector_field::sector_type, hills); },
     {{"A1", -1, hills}, {"B2", -1, hills}, {"A2", -1, plains}, {"B1", -1, plains}},
     "Type Hills on 2 sectors"},
    {"a_paste_keeps_ways_while_the_rule_is_on",
     {"D4", "D5"},
     true,
     [](editor_document& d) {
         sector_record copied = d.sector(1);
         copied.way_north = road;
         copied.way_east = hills;
         paste_into_sectors(d, copied, 1);
     },
     {{"C4", south, road},
      {"C5", south, road},
      {"D4", east, hills},
      {"D5", west, hills},
      {"D6", west, hills}},
     "Paste A1 into 2 sectors"},
    {"a_paste_without_the_rule_leaves_the_neighbours",
     {"D4"},
     false,
     [](editor_document& d) {
         sector_record copied = d.sector(1);
         copied.way_north = road;
         paste_into_sectors(d, copied, 1);
     },
     {{"D4", north, road}, {"C4", south, plains}},
     "Paste A1 into D4"},
};

INSTANTIATE_TEST_SUITE_P(cases, sector_operation, testing::ValuesIn(sector_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A road laid on a column or a row, then "Make ways agree…" with the chosen sectors winning:
// the whole road stays, whichever way it was laid.
struct agreement_case {
    const char* name;
    const char* from;
    const char* to;
    sector_field field;
    agreement_winner winner;
    int roads_kept;  // pairs that end with the road on both sides
};

class make_ways_agree_on_a_road : public testing::TestWithParam<agreement_case> {};

TEST_P(make_ways_agree_on_a_road, keeps_the_way_the_user_set) {
    const agreement_case& c = GetParam();
    started_document start;
    editor_document& document = start.document;
    document.set_current_sector(sector_named(c.from));
    std::set<int> chosen;
    const grid_place a = *parse_sector_name(c.from);
    const grid_place b = *parse_sector_name(c.to);
    for (int row = a.row; row <= b.row; ++row) {
        for (int column = a.column; column <= b.column; ++column) {
            chosen.insert(sector_of_place({row, column}));
        }
    }
    document.select(chosen);
    set_sector_field(document, c.field, road);
    const int disagreeing = static_cast<int>(disagreeing_pairs(document.sectors()).size());
    ASSERT_EQ(disagreeing, 15);

    EXPECT_EQ(make_chosen_ways_agree(document, c.winner), disagreeing);
    EXPECT_TRUE(disagreeing_pairs(document.sectors()).empty());
    int roads = 0;
    for (int sector = 1; sector <= sector_count; ++sector) {
        for (const int direction : {south, east}) {
            const auto neighbour = neighbour_index(sector, direction);
            roads += neighbour && document.sector(sector).*member_of(way_field(direction)) == road
                         ? 1
                         : 0;
        }
    }
    EXPECT_EQ(roads, c.roads_kept);
    EXPECT_EQ(start.sectors_history().count(), 2);
}

const agreement_case agreement_cases[] = {
    // North on B3:P3: each pair's southern sector set its way, the chosen ones win.
    {"north_on_a_column", "B3", "P3", sector_field::way_north, agreement_winner::named_sector, 15},
    {"south_on_a_column", "A5", "O5", sector_field::way_south, agreement_winner::named_sector, 15},
    {"west_on_a_row", "K2", "K16", sector_field::way_west, agreement_winner::named_sector, 15},
    {"east_on_a_row", "K1", "K15", sector_field::way_east, agreement_winner::named_sector, 15},
    // The neighbours win: inside the chosen sectors the way set last loses, so no road is left.
    {"north_on_a_column_neighbour_wins", "B3", "P3", sector_field::way_north,
     agreement_winner::neighbour, 0},
};

INSTANTIATE_TEST_SUITE_P(cases, make_ways_agree_on_a_road, testing::ValuesIn(agreement_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(make_chosen_ways_agree, changes_nothing_when_every_way_agrees) {
    started_document start;
    EXPECT_EQ(make_chosen_ways_agree(start.document, agreement_winner::named_sector), 0);
    EXPECT_EQ(start.sectors_history().count(), 0);
}

}  // namespace
