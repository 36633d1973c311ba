#include "lib/map/way_findings.h"

#include <gtest/gtest.h>

#include "lib/grid/sector_grid.h"
#include "lib/map/map_text.h"
#include "support/map_fixture.h"

namespace {

constexpr std::uint8_t plains = 2;
constexpr std::uint8_t road = 1;

std::vector<std::string> texts_of(const std::vector<way_finding>& findings) {
    std::vector<std::string> texts;
    for (const auto& finding : findings) {
        texts.push_back(finding_kind_name(finding.kind) + ": " + finding.text);
    }
    return texts;
}

TEST(way_findings, an_agreeing_map_has_none) {
    const sector_table map = agreeing_map();
    EXPECT_TRUE(find_way_problems(map, map).empty());
}

TEST(way_findings, each_kind_is_found_once_with_its_sectors) {
    const sector_table reference = agreeing_map();
    sector_table map = reference;
    map[35].way_east = road;    // C3 east is a road; C4 west stays plains
    map[1].way_north = plains;  // A1 off the top edge
    map[256].sector_type = 45;
    map[256].way_south = 200;  // P16 off the bottom edge, and no type at all

    EXPECT_EQ(texts_of(find_way_problems(map, reference)),
              (std::vector<std::string>{
                  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split to fit
                  "edge-way: A1 north \"Plains\" leads off the map, where \"Impassable\" is "
                  "expected",
                  "way-disagrees: C3 east \"Road\" but C4 west \"Plains\"",
                  "unknown-value: P16 type 45 names no sector type",
                  "unknown-value: P16 south 200 names no sector type",
                  "edge-way: P16 south 200 leads off the map, where \"Impassable\" is expected",
              }));
}

// Within a sector the ways come as the text writes them, north, east, south, west, and names
// stand in quotes as the text and diff write them, so one with a comma reads as one.
TEST(way_findings, follow_the_text_s_order_of_directions_and_quote_names) {
    const sector_table reference = agreeing_map();
    sector_table map = reference;
    map[35].way_north = 39;
    map[35].way_east = 39;
    map[35].way_south = 39;
    map[35].way_west = 39;
    map[36].way_west = 15;  // C4 west: "Plains, road", a name with a comma
    ASSERT_NE(type_text(15).find(", "), std::string::npos);
    std::vector<std::string> of_c3;
    for (const std::string& text : texts_of(find_way_problems(map, reference))) {
        if (text.find(": C3 ") != std::string::npos) {
            of_c3.push_back(text);
        }
    }
    EXPECT_EQ(of_c3, (std::vector<std::string>{
                         "unknown-value: C3 north 39 names no sector type",
                         "unknown-value: C3 east 39 names no sector type",
                         "unknown-value: C3 south 39 names no sector type",
                         "unknown-value: C3 west 39 names no sector type",
                         "way-disagrees: C3 east 39 but C4 west " + type_text(15),
                         "way-disagrees: C3 south 39 but D3 north \"Plains\"",
                     }));
}

TEST(way_findings, a_disagreeing_pair_is_seen_from_both_sides) {
    sector_table map = agreeing_map();
    map[17].way_south = road;  // B1 south; C1 north stays plains
    EXPECT_TRUE(way_disagrees(map, 17, south));
    EXPECT_TRUE(way_disagrees(map, 33, north));
    EXPECT_FALSE(way_disagrees(map, 17, east));
    EXPECT_FALSE(way_disagrees(map, 1, north));  // the edge has no way back
}

TEST(way_findings, kinds_are_named_for_scripts_both_ways) {
    for (auto kind :
         {finding_kind::way_disagrees, finding_kind::edge_way, finding_kind::unknown_value}) {
        EXPECT_EQ(finding_kind_from_name(finding_kind_name(kind)), kind);
    }
    EXPECT_FALSE(finding_kind_from_name("way"));
}

}  // namespace
