/*
 * Checks which entries the legend gets for a given map, and their order. Each test starts from
 * agreeing_map, changes a few sectors and compares the labels, which labels_of takes out of the
 * entries. picture_legend works from the map, its reference and a flag; window_legend works from
 * the marks drawn in the window.
 */
#include <gtest/gtest.h>

#include "draw/picture_legend.h"
#include "support/map_fixture.h"

namespace {

std::vector<std::string> labels_of(const std::vector<legend_entry>& entries) {
    std::vector<std::string> labels;
    for (const legend_entry& entry : entries) {
        labels.push_back(entry.label.toStdString());
    }
    return labels;
}

using labels = std::vector<std::string>;

TEST(picture_legend, lists_only_the_ways_marks_and_tags_the_map_shows) {
    const sector_table plain = agreeing_map();
    EXPECT_EQ(labels_of(picture_legend(plain, plain, false)),
              labels({"passable way", "impassable way", "open sector", "Plains"}));

    sector_table modded = plain;
    modded[35].way_east = 1;       // Road one way: a road and a disagreeing pair
    // Sector 16 ends the first row, so its east way has no sector opposite and is compared with
    // the reference instead.
    modded[16].way_east = 7;       // Water off the map's edge, unlike the reference
    modded[200].sector_type = 77;  // no type
    EXPECT_EQ(labels_of(picture_legend(modded, plain, true)),
              labels({"road way", "passable way", "impassable way", "water way", "way back differs",
                      "edge unlike default", "changed sector", "open sector", "unknown type",
                      "Plains", "unknown (77)"}));
}

TEST(picture_legend, names_the_kinds_of_enemies_held_and_the_window_marks_drawn) {
    sector_table map = agreeing_map();
    map[3].red_shirts = 4;
    map[9].black_shirts = 1;
    const auto entries = picture_legend(map, map, false);
    // The three entries before the last one. No sector holds yellow shirts, so they have no entry.
    EXPECT_EQ(labels_of({entries.end() - 4, entries.end() - 1}),
              labels({"enemies, their sum", "red shirts", "black shirts"}));

    overlay_marks marks;
    marks.current = 5;
    marks.mines = {{1, 1, "500"}};
    marks.group_sectors = {7};
    // The map still holds red and black shirts, yet their entries go too.
    marks.light = true;  // no tags and no counts
    EXPECT_EQ(labels_of(window_legend(map, map, marks)),
              labels({"passable way", "impassable way", "current sector", "sector of the group",
                      "mine, its income"}));
}

}  // namespace
