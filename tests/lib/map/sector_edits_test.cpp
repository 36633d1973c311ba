/*
 * Checks edits to chosen sectors: setting one field, pasting a record, and making the two ways
 * across a border agree. The tests start from a map whose pairs all agree, and where ways are
 * changed they ask disagreeing_pairs which borders no longer match.
 */
#include "lib/map/sector_edits.h"

#include <gtest/gtest.h>

#include "lib/grid/sector_grid.h"
#include "lib/map/way_findings.h"

namespace {

// Every way of every sector 1 (a road), so that every pair agrees.
sector_table roads() {
    sector_table sectors;
    for (int s = 1; s <= 256; ++s) {
        // The sector's own number goes into the extra byte, so the paste test can tell whose byte
        // was kept. 256 does not fit a byte and becomes 0.
        sectors[s] = {5, 1, 1, 1, 1, 0, 0, 0, static_cast<std::uint8_t>(s)};
    }
    return sectors;
}

// A row has sixteen sectors, so B1 lies south of A1, and B2 south of A2.
constexpr int a1 = 1, a2 = 2, b1 = 17, b2 = 18;

TEST(sector_edits, a_field_goes_to_every_target_and_a_way_kept_in_agreement_sets_the_way_back) {
    sector_table sectors = roads();
    set_field(sectors, {a1, b2}, sector_field::red_shirts, 9);
    EXPECT_EQ(sectors[a1].red_shirts, 9);
    EXPECT_EQ(sectors[b2].red_shirts, 9);
    EXPECT_EQ(sectors[a2].red_shirts, 0);

    set_field(sectors, {a1}, sector_field::way_east, 7, true);
    EXPECT_EQ(sectors[a2].way_west, 7);
    EXPECT_TRUE(disagreeing_pairs(sectors).empty());
    // Off the map's edge there is no way back to set.
    set_field(sectors, {a1}, sector_field::way_north, 7, true);
    EXPECT_EQ(sectors[a1].way_north, 7);
    set_field(sectors, {a1}, sector_field::way_south, 3, false);
    EXPECT_EQ(sectors[b1].way_north, 1) << "not kept: the neighbour stays";
    // The pair is named once, by its northern sector and the way south, and not again from B1.
    EXPECT_EQ(disagreeing_pairs(sectors), (std::vector<way_pair>{{a1, south}}));
}

TEST(sector_edits, a_paste_takes_eight_values_and_keeps_the_extra_byte) {
    sector_table sectors = roads();
    const sector_record copied = {12, 2, 3, 4, 5, 6, 7, 8, 99};
    paste_record(sectors, {a2, b1}, copied);
    for (const int s : {a2, b1}) {
        sector_record expected = copied;
        // The target keeps its own byte, 2 for A2 and 17 for B1, instead of the copied 99.
        expected.extra = static_cast<std::uint8_t>(s);
        EXPECT_EQ(sectors[s], expected);
    }
    // A1 borders both targets, so this also shows that a paste leaves the neighbours' ways alone.
    EXPECT_EQ(sectors[a1], roads()[a1]);
}

TEST(sector_edits, ways_made_to_agree_take_the_named_side) {
    // A1 east 7 but A2 west 1; B1 north 4 but A1 south 1.
    sector_table disagreeing = roads();
    disagreeing[a1].way_east = 7;
    disagreeing[b1].way_north = 4;
    const struct {
        const char* what;
        // Only pairs with one of these sectors in them are made to agree; an empty list means the
        // whole map.
        std::vector<int> among;
        agreement_winner winner;
        std::uint8_t a1_east, a2_west, a1_south, b1_north;
    } cases[] = {
        {"whole map, northern or western wins", {}, agreement_winner::named_sector, 7, 7, 1, 1},
        {"whole map, southern or eastern wins", {}, agreement_winner::neighbour, 1, 1, 4, 4},
        {"A2 chosen, it wins", {a2}, agreement_winner::named_sector, 1, 1, 1, 4},
        {"B1 chosen, the neighbour wins", {b1}, agreement_winner::neighbour, 7, 1, 1, 1},
    };
    // With A2 chosen and winning, its way west, 1, replaces the 7 of A1 east. The pair of A1 and
    // B1 keeps 1 and 4, as A2 has no part in it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sector_table sectors = disagreeing;
        const int changed = make_ways_agree(sectors, c.among, c.winner);
        EXPECT_EQ(changed, c.among.empty() ? 2 : 1);
        EXPECT_EQ(sectors[a1].way_east, c.a1_east);
        EXPECT_EQ(sectors[a2].way_west, c.a2_west);
        EXPECT_EQ(sectors[a1].way_south, c.a1_south);
        EXPECT_EQ(sectors[b1].way_north, c.b1_north);
        EXPECT_TRUE(disagreeing_pairs(sectors, c.among).empty());
    }
}

}  // namespace
