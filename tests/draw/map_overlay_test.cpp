#include "draw/map_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "draw/overlay_legend.h"
#include "draw/overlay_style.h"
#include "lib/grid/sector_grid.h"
#include "support/map_fixture.h"

namespace {

constexpr std::uint8_t plains = 2;
constexpr std::uint8_t road = 1;
constexpr std::uint8_t water = 7;
const QRgb picture_grey = qRgb(128, 128, 128);

QImage painted(const sector_table& sectors, const sector_table& reference,
               const overlay_marks& marks = {}, QPoint offset = {0, 0}) {
    QImage image(map_image_width + offset.x(), map_image_height + offset.y(), QImage::Format_RGB32);
    image.fill(picture_grey);
    QPainter painter(&image);
    paint_map_overlay(painter, QRect(offset, QSize(map_image_width, map_image_height)), sectors,
                      reference, marks);
    return image;
}

QPoint centre_of(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {(s.left + s.right + 1) / 2, (s.top + s.bottom + 1) / 2};
}

// The last pixel of a sector before its eastern edge, on the way's line.
QPoint east_edge_of(int sector) {
    return {pixels_of_sector(sector).right, centre_of(sector).y()};
}

int count_of(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour.rgb();
        }
    }
    return count;
}

TEST(map_overlay, draws_both_halves_of_a_road_in_the_road_colour_without_a_mark) {
    sector_table map = agreeing_map();
    map[35].way_east = road;  // C3 -> C4
    map[36].way_west = road;  // C4 -> C3
    const QImage image = painted(map, agreeing_map());

    const QPoint edge = east_edge_of(35);
    EXPECT_EQ(image.pixel(edge), way_colour(way_kind::road).rgb());
    EXPECT_EQ(image.pixel(edge + QPoint(1, 0)), way_colour(way_kind::road).rgb());
    // The neighbouring edge of C4 to C5 is plains, a passable way.
    EXPECT_EQ(image.pixel(east_edge_of(36)), way_colour(way_kind::passable).rgb());
    EXPECT_EQ(count_of(image, disagreeing_colour), 0);
    EXPECT_EQ(count_of(image, edge_differs_colour), 0);
}

TEST(map_overlay, marks_a_disagreeing_pair_on_its_edge_and_nowhere_else) {
    sector_table map = agreeing_map();
    map[35].way_east = road;    // C3 east is a road, C4 west stays plains
    map[50].way_south = water;  // D2 south is water, E2 north stays plains
    const QImage image = painted(map, agreeing_map());

    EXPECT_EQ(image.pixel(east_edge_of(35) + QPoint(1, 0)), disagreeing_colour.rgb());
    const QPoint south_edge(centre_of(50).x(), pixels_of_sector(66).top);
    EXPECT_EQ(image.pixel(south_edge), disagreeing_colour.rgb());
    // Two marks of the same size, one on each edge.
    const int one_mark = count_of(image, disagreeing_colour) / 2;
    EXPECT_GT(one_mark, 0);
    EXPECT_EQ(count_of(image, disagreeing_colour), 2 * one_mark);
    EXPECT_EQ(count_of(image, edge_differs_colour), 0);
}

TEST(map_overlay, marks_a_way_off_the_map_that_differs_from_the_reference) {
    sector_table map = agreeing_map();
    map[1].way_north = plains;  // A1 off the top edge, where the reference has impassable
    map[256].way_east = plains;
    const QImage image = painted(map, agreeing_map());

    const sector_pixels a1 = pixels_of_sector(1);
    EXPECT_EQ(image.pixel(centre_of(1).x(), a1.top + 3), edge_differs_colour.rgb());
    EXPECT_EQ(image.pixel(pixels_of_sector(256).right - 3, centre_of(256).y()),
              edge_differs_colour.rgb());
    EXPECT_EQ(count_of(image, disagreeing_colour), 0);
    // The same way against a reference that has it is no finding.
    EXPECT_EQ(count_of(painted(map, map), edge_differs_colour), 0);
}

TEST(map_overlay, tags_each_sector_with_its_terrain_colour_and_abbreviation) {
    sector_table map = agreeing_map();
    map[100].sector_type = water;
    map[101].sector_type = 45;  // names no type: the tag shows the number
    const QImage image = painted(map, map);

    const auto tag_corner = [](int sector) { return centre_of(sector) + QPoint(-5, -5); };
    EXPECT_EQ(image.pixel(tag_corner(100)), terrain_colour(terrain::water).rgb());
    EXPECT_EQ(image.pixel(tag_corner(99)), terrain_colour(terrain::open).rgb());
    EXPECT_EQ(image.pixel(tag_corner(101)), terrain_colour(terrain::unknown).rgb());
    // The text shows in the tag: some of its pixels are darker than the tag's colour.
    const QPoint c = centre_of(100);
    int text_pixels = 0;
    for (int y = c.y() - 4; y <= c.y() + 4; ++y) {
        for (int x = c.x() - 4; x <= c.x() + 4; ++x) {
            text_pixels += qGray(image.pixel(x, y)) < 60;
        }
    }
    EXPECT_GT(text_pixels, 3);
}

TEST(map_overlay, frames_the_hovered_and_the_current_sector) {
    const sector_table map = agreeing_map();
    const QImage image = painted(map, map, {.hovered = 20, .current = 200});
    const sector_pixels hovered = pixels_of_sector(20);
    const sector_pixels current = pixels_of_sector(200);
    EXPECT_EQ(image.pixel(hovered.left, hovered.top), hovered_colour.rgb());
    EXPECT_EQ(image.pixel(hovered.right, hovered.bottom), hovered_colour.rgb());
    EXPECT_EQ(image.pixel(current.left + 1, current.bottom - 1), current_colour.rgb());
    EXPECT_EQ(count_of(painted(map, map), current_colour), 0);
    // Both on one sector: the current one shows.
    const QImage both = painted(map, map, {.hovered = 20, .current = 20});
    EXPECT_EQ(both.pixel(hovered.left, hovered.top), current_colour.rgb());
}

TEST(map_overlay, follows_the_map_area_where_it_lies) {
    sector_table map = agreeing_map();
    map[35].way_east = road;
    const QPoint offset(8, 8);
    const QImage image = painted(map, agreeing_map(), {}, offset);
    EXPECT_EQ(image.pixel(east_edge_of(35) + offset + QPoint(1, 0)), disagreeing_colour.rgb());
    EXPECT_EQ(image.pixel(3, 3), picture_grey);
}

TEST(overlay_legend, shows_a_sample_of_each_way_kind_and_mark) {
    const int width = map_image_width;
    QImage image(width, overlay_legend_height(width), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint_overlay_legend(painter, image.rect());
    painter.end();
    for (const auto& colour :
         {way_colour(way_kind::road), way_colour(way_kind::water), disagreeing_colour,
          edge_differs_colour, terrain_colour(terrain::woods)}) {
        EXPECT_GT(count_of(image, colour), 0) << colour.name().toStdString();
    }
}

}  // namespace
