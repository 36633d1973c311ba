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
              labels({"passable way", "impassable way", "open sector"}));

    sector_table modded = plain;
    modded[35].way_east = 1;       // Road one way: a road and a disagreeing pair
    modded[16].way_east = 7;       // Water off the map's edge, unlike the reference
    modded[200].sector_type = 77;  // no type
    EXPECT_EQ(labels_of(picture_legend(modded, plain, true)),
              labels({"road way", "passable way", "impassable way", "water way", "way back differs",
                      "edge unlike default", "changed sector", "open sector", "unknown type"}));
}

}  // namespace
