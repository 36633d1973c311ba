#include "draw/map_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "draw/changed_marks.h"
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

// The sectors picked out beside the ways, the group's on "Basic Settings" and render's changed
// ones, are framed in dashes of their colour between black ones: a hard way is dashes of its
// own colour over the picture. Neither colour is a way's.
TEST(map_overlay, picked_out_sectors_are_framed_unlike_any_way) {
    sector_table map = agreeing_map();
    constexpr std::uint8_t hills = 8;  // a hard way
    map[35].way_east = hills;
    map[36].way_west = hills;
    QImage image = painted(map, map, {.group_sectors = {100}});
    {
        QPainter painter(&image);
        paint_changed_sectors(painter, QRect(0, 0, map_image_width, map_image_height), {120});
    }
    const auto colours_along_top = [&image](int sector) {
        const sector_pixels s = pixels_of_sector(sector);
        std::vector<QRgb> seen;
        for (int x = s.left; x <= s.right; ++x) {
            seen.push_back(image.pixel(x, s.top));
        }
        return seen;
    };
    for (const auto& [sector, colour] :
         {std::pair{100, group_colour}, std::pair{120, changed_colour}}) {
        SCOPED_TRACE(sector);
        const std::vector<QRgb> seen = colours_along_top(sector);
        EXPECT_GT(std::count(seen.begin(), seen.end(), colour.rgb()), 8);
        EXPECT_GT(std::count(seen.begin(), seen.end(), qRgb(0, 0, 0)), 4) << "black between";
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                                [frame = colour.rgb()](QRgb pixel) {
                                    return pixel != frame && pixel != qRgb(0, 0, 0);
                                }),
                  0);
        for (const way_kind kind : {way_kind::road, way_kind::passable, way_kind::hard,
                                    way_kind::impassable, way_kind::water}) {
            const QColor way = way_colour(kind);
            const int apart = std::abs(way.red() - colour.red()) +
                              std::abs(way.green() - colour.green()) +
                              std::abs(way.blue() - colour.blue());
            EXPECT_GT(apart, 150) << static_cast<int>(kind);
        }
    }
    // The hard way's dashes show the picture between them, never black.
    const QPoint edge = east_edge_of(35);
    std::vector<QRgb> way;
    for (int x = edge.x() - 8; x <= edge.x() + 8; ++x) {
        way.push_back(image.pixel(x, edge.y()));
    }
    EXPECT_GT(std::count(way.begin(), way.end(), way_colour(way_kind::hard).rgb()), 6);
    EXPECT_GT(std::count(way.begin(), way.end(), picture_grey), 2);
    EXPECT_EQ(std::count(way.begin(), way.end(), qRgb(0, 0, 0)), 0);
}

// Every badge stays inside the map picture, also those of row P and column 16, and none covers
// another: the badges of neighbouring sectors show their whole areas side by side, as they
// show alone.
TEST(map_overlay, badges_stay_inside_the_map_and_apart) {
    sector_table crowded = agreeing_map();
    for (int sector = 1; sector <= sector_count; ++sector) {
        crowded[sector].yellow_shirts = 255;  // the widest badge: three stripes, 765
        crowded[sector].red_shirts = 255;
        crowded[sector].black_shirts = 255;
    }
    const std::vector<mine_mark> mines = {{256, 1, "2147483647"}, {256, 2, "3400"},
                                          {255, 3, "3400"},       {241, 4, "100"},
                                          {17, 5, "100"},         {18, 6, "100"}};
    // Drawn in the middle of a larger picture: whatever lies outside the map area was drawn
    // outside the map.
    const QPoint offset(30, 30);
    QImage image(map_image_width + 2 * offset.x(), map_image_height + 2 * offset.y(),
                 QImage::Format_RGB32);
    image.fill(picture_grey);
    {
        QPainter painter(&image);
        paint_map_overlay(painter, QRect(offset, QSize(map_image_width, map_image_height)), crowded,
                          crowded, {.mines = mines});
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!QRect(offset, QSize(map_image_width, map_image_height)).contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), picture_grey) << x << "," << y;
            }
        }
    }

    // The white of enemy badges and the gold of mine badges in sectors side by side: each
    // badge shows as much as it does alone.
    const auto enemies_in = [](std::initializer_list<int> sectors) {
        sector_table map = agreeing_map();
        for (const int sector : sectors) {
            map[sector].yellow_shirts = 255;
            map[sector].red_shirts = 255;
            map[sector].black_shirts = 255;
        }
        return count_of(painted(map, map), Qt::white);
    };
    for (const auto& [left, right] :
         {std::pair{100, 101}, std::pair{254, 255}, std::pair{255, 256}}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(enemies_in({left, right}), enemies_in({left}) + enemies_in({right}));
    }
    const auto gold_of = [](const std::vector<mine_mark>& shown) {
        const sector_table map = agreeing_map();
        return count_of(painted(map, map, {.mines = shown}), mine_colour);
    };
    int alone = 0;
    for (const mine_mark& mine : mines) {
        alone += gold_of({mine});
    }
    EXPECT_EQ(gold_of(mines), alone) << "no mine's badge covers another's";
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

// The legend draws the frames as the map does: the window's own solid, the picked-out sectors'
// dashed between black.
TEST(overlay_legend, shows_each_frame_as_the_map_draws_it) {
    const auto legend_of = [](const QColor& colour) {
        const std::vector<legend_entry> entries = {{legend_sample::frame, 0, colour, "frame"}};
        const int width = map_image_width;
        QImage image(width, overlay_legend_height(width, entries), QImage::Format_RGB32);
        QPainter painter(&image);
        paint_overlay_legend(painter, image.rect(), entries);
        return image;
    };
    for (const QColor& dashed : {group_colour, changed_colour}) {
        const QImage image = legend_of(dashed);
        EXPECT_GT(count_of(image, dashed), 0);
        EXPECT_GT(count_of(image, Qt::black), 0) << dashed.name().toStdString();
    }
    for (const QColor& solid : {current_colour, hovered_colour}) {
        const QImage image = legend_of(solid);
        EXPECT_GT(count_of(image, solid), 0);
        EXPECT_EQ(count_of(image, Qt::black), 0) << solid.name().toStdString();
    }
}

}  // namespace
