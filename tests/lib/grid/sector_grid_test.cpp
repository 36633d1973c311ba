/*
 * Checks the arithmetic that ties sector numbers, names and map pixels together on a 16 by 16 grid
 * numbered from 1, row by row. Names are tested in both directions, neighbours at the edges, and
 * pixel lookup at the borders of the map. The pixel spans are then compared with the lookup over
 * the whole image, so the two cannot drift apart unnoticed.
 */
#include "lib/grid/sector_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(sector_name, names_row_letter_and_column) {
    // The number is (row - 1) * 16 + column: C7 is 2 * 16 + 7 = 39.
    const std::pair<int, const char*> cases[] = {{1, "A1"},  {9, "A9"},   {16, "A16"}, {17, "B1"},
                                                 {39, "C7"}, {241, "P1"}, {256, "P16"}};
    for (const auto& [index, name] : cases) {
        EXPECT_EQ(sector_name(index), name);
        EXPECT_EQ(parse_sector_name(name), place_of_sector(index)) << name;
    }
}

TEST(place_name, writes_any_row_as_the_character_of_its_code_and_the_column_in_decimal) {
    // A mine that was never read, or whose bytes lie off the map, is shown so.
    EXPECT_EQ(place_name({1, 9}), "A9");
    EXPECT_EQ(place_name({16, 16}), "P16");
    // Row 1 is 'A', code 65, so row -1 lands on code 63, the question mark.
    EXPECT_EQ(place_name({-1, -1}), "?-1");
    EXPECT_EQ(place_name({17, 200}), "Q200");
}

TEST(neighbour_name, gives_the_neighbour_or_dashes_at_the_edge) {
    // Sectors 16 and 17 follow each other in number but lie in different rows, so a plain step of
    // one east or west would wrongly wrap around.
    const struct {
        int index;
        int direction;
        const char* expected;
    } cases[] = {
        {1, north, "---"},  {1, west, "---"},   {1, south, "B1"},    {1, east, "A2"},
        {16, east, "---"},  {17, west, "---"},  {256, south, "---"}, {241, north, "O1"},
        {256, east, "---"}, {241, west, "---"}, {16, north, "---"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(neighbour_name(c.index, c.direction), std::optional<std::string>(c.expected))
            << c.index << " " << c.direction;
    }
    // An unknown direction gives no value at all, unlike the map edge, which gives dashes.
    EXPECT_EQ(neighbour_name(20, 4), std::nullopt);
    EXPECT_EQ(neighbour_name(20, -1), std::nullopt);
}

TEST(sector_at, maps_points_to_sectors_and_the_bands_to_nothing) {
    // Sectors are 28 pixels wide and 24 high from (28, 24), so (56, 48) starts B2, number 18. The
    // last column and row are cut short, at x 472 and y 402.
    const struct {
        int x;
        int y;
        int expected;
    } cases[] = {
        {27, 100, -1},  {100, 23, -1},  {0, 0, -1},     {24, 30, -1},    {100, 21, -1},
        {28, 24, 1},    {472, 24, 16},  {28, 402, 241}, {472, 402, 256}, {100, 403, -1},
        {100, 404, -1}, {470, 100, 64}, {55, 47, 1},    {56, 48, 18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sector_at(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

// Whatever is drawn over a sector must cover exactly the pixels a click picks it by.
TEST(pixels_of_sector, covers_exactly_the_pixels_that_sector_at_gives_it) {
    // Starts at -1, the value sector_at gives outside the sectors, so pixels no span claims are
    // compared too.
    std::vector<int> owner(std::size_t{map_image_width} * map_image_height, -1);
    for (int index = 1; index <= sector_count; ++index) {
        const sector_pixels span = pixels_of_sector(index);
        for (int y = span.top; y <= span.bottom; ++y) {
            for (int x = span.left; x <= span.right; ++x) {
                ASSERT_EQ(owner[y * map_image_width + x], -1) << "overlap at " << x << "," << y;
                owner[y * map_image_width + x] = index;
            }
        }
    }
    for (int y = 0; y < map_image_height; ++y) {
        for (int x = 0; x < map_image_width; ++x) {
            ASSERT_EQ(owner[y * map_image_width + x], sector_at(x, y)) << x << "," << y;
        }
    }
    const sector_pixels a1 = pixels_of_sector(1);
    EXPECT_EQ((std::array{a1.left, a1.top, a1.right, a1.bottom}), (std::array{28, 24, 55, 47}));
    const sector_pixels p16 = pixels_of_sector(256);
    EXPECT_EQ((std::array{p16.right, p16.bottom}), (std::array{472, 402}));
}

TEST(hover_label, stands_beside_the_pointer_inside_its_bounds_only) {
    const auto place = hover_label_at(100, 100);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->left, 120);
    EXPECT_EQ(place->top, 120);
    EXPECT_EQ(place->caption, sector_name(sector_at(100, 100)));
    // The last point with a label; sector_at still finds a sector at (470, 100), where the label
    // is already refused.
    EXPECT_TRUE(hover_label_at(469, 401));
    for (const auto& [x, y] : {std::pair{470, 100}, {100, 402}, {27, 100}, {100, 23}}) {
        EXPECT_FALSE(hover_label_at(x, y)) << x << "," << y;
    }
}

}  // namespace
