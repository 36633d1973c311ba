/*
 * Checks how sector types turn into names and back. get_secinfo finds the index of a name, while
 * two other functions describe a sector's neighbour in one direction: its type, and its way that
 * leads back. The tests also fix what is shown beyond the map's edge and for a value that has no
 * name.
 */
#include <gtest/gtest.h>

#include "lib/grid/sector_grid.h"
#include "lib/map/neighbours.h"
#include "lib/map/sector_types.h"

namespace {

TEST(get_secinfo, folds_only_the_case_of_ascii_letters_and_trims_nothing) {
    // -1 means that no name matched. An added space or comma, or one changed character, is enough
    // for that.
    const struct {
        const char* text;
        int index;
    } cases[] = {
        {"Urban", 0},
        {"urban", 0},
        {"URBAN", 0},
        {"river (E-W)", 10},
        {"castren, sam SITE", 28},
        {"Shelter", 38},
        {" Urban", -1},
        {"Urban ", -1},
        {"Urban,", -1},
        {"River (e_w)", -1},
        {"", -1},
        {"Nowhere", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_secinfo(c.text), c.index) << '"' << c.text << '"';
    }
}

TEST(get_secinfo, finds_every_name_of_the_list_at_its_own_index) {
    // The list has 39 names, 0 to 38. A name that stood there twice, even in another case, would
    // be found at one index and fail at the other.
    for (int index = 0; index < 39; ++index) {
        EXPECT_EQ(get_secinfo(sector_type_names[static_cast<std::size_t>(index)]), index);
    }
}

class neighbour_texts : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so changes to this table do not carry
    // over.
    sector_table sectors;
};

// Around B2 (18) each neighbour's type and its four ways differ, and the way back into B2 is
// a different field for each, so the text shows which field was taken.
TEST_F(neighbour_texts, name_the_neighbours_type_and_its_way_back_into_the_sector) {
    // B2's neighbours are 18 - 16 = 2 to the north, 34 to the south, 19 to the east and 17 to the
    // west. Looking north, the text must come from A2's way south, 8, which reads Hills; taking
    // A2's way north would give 5 instead.
    sectors[2] = {.sector_type = 1, .way_north = 5, .way_east = 6, .way_south = 8, .way_west = 9};
    sectors[34] = {.sector_type = 2, .way_north = 7, .way_east = 6, .way_south = 8, .way_west = 9};
    sectors[19] = {.sector_type = 3, .way_north = 5, .way_east = 6, .way_south = 8, .way_west = 10};
    sectors[17] = {.sector_type = 4, .way_north = 5, .way_east = 11, .way_south = 8, .way_west = 9};
    const struct {
        int direction;
        const char* type;
        const char* way_back;
    } cases[] = {
        {north, "Road", "Hills"},         // A2's way south
        {south, "Plains", "Water"},       // C2's way north
        {east, "Desert", "River (e-w)"},  // B3's way west
        {west, "Woods", "River (n-s)"},   // B1's way east
    };
    for (const auto& c : cases) {
        EXPECT_EQ(neighbour_type_name(sectors, 18, c.direction), c.type) << c.direction;
        EXPECT_EQ(way_type_name(sectors, 18, c.direction), c.way_back) << c.direction;
    }
}

TEST_F(neighbour_texts, give_dashes_beyond_the_edge) {
    const struct {
        int sector;
        int direction;
    } edges[] = {{1, north},  {1, west},    {16, north}, {16, east},  {241, south},
                 {241, west}, {256, south}, {256, east}, {128, east}, {129, west}};
    for (const auto& edge : edges) {
        EXPECT_EQ(neighbour_type_name(sectors, edge.sector, edge.direction), "---") << edge.sector;
        EXPECT_EQ(way_type_name(sectors, edge.sector, edge.direction), "---") << edge.sector;
    }
}

TEST_F(neighbour_texts, say_a_value_that_names_no_type_is_unknown) {
    sectors[2].sector_type = 39;
    sectors[2].way_west = 255;
    EXPECT_EQ(neighbour_type_name(sectors, 1, east), "unknown (39)");
    EXPECT_EQ(way_type_name(sectors, 1, east), "unknown (255)");
    // The highest value with a name, so names must go on right up to 39.
    sectors[2].sector_type = 38;
    EXPECT_EQ(neighbour_type_name(sectors, 1, east), "Shelter");
}

}  // namespace
