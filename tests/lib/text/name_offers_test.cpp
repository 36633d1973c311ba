/*
 * Checks which sector type names are offered for a partly typed text, and in what order. The
 * search returns indexes into the name list, which a helper turns back into names so that the
 * cases can be read. Names beginning with the text form the first group and names holding it
 * further in form the second; each group keeps the order of the list.
 */
#include <gtest/gtest.h>

#include "lib/map/sector_types.h"
#include "lib/text/name_offers.h"

namespace {

using names = std::vector<std::string>;

// Keeps the order of the indexes, since the tests compare order as well as content.
names offered(const std::string& typed) {
    names result;
    for (const std::size_t index : names_holding(typed, sector_type_names)) {
        result.push_back(sector_type_names[index]);
    }
    return result;
}

TEST(names_holding, offers_names_that_begin_with_the_text_then_those_that_hold_it) {
    const struct {
        std::string typed;
        names expected;
    } cases[] = {
        {"sam",
         {"SAM site", "Woods, SAM site", "Desert, SAM site", "Tropical, SAM site",
          "Castren, SAM site"}},
        {"SAM S",
         {"SAM site", "Woods, SAM site", "Desert, SAM site", "Tropical, SAM site",
          "Castren, SAM site"}},
        // A name that begins with the text comes first even where the list has it later.
        {"road",
         {"Road", "Plains, road", "Woods, road", "Farm, road", "Tropical, road", "Forest, road",
          "Mountain, road", "Coastal, road", "Desert, road", "Swamp, road"}},
        {"airport", {"Hovarth Airport", "Castren Airport"}},
        {"castren", {"Castren, SAM site", "Castren Airport"}},
        {"(E-W)", {"River (e-w)"}},
        {"ter", {"Water", "Shelter"}},
        {", ",
         {"Plains, road", "Woods, road", "Farm, road", "Tropical, road", "Forest, road",
          "Mountain, road", "Coastal, road", "Desert, road", "Swamp, road", "Woods, SAM site",
          "Desert, SAM site", "Tropical, SAM site", "Castren, SAM site"}},
        {"Urban ", {}},  // blanks count, as in the page's check
        {"lava", {}},
        {"é", {}},  // only a..z count the same as A..Z
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offered(c.typed), c.expected) << c.typed;
    }
    // An empty text is part of any name, so nothing is filtered out and the full list is offered.
    EXPECT_EQ(names_holding("", sector_type_names).size(), sector_type_names.size());
}

}  // namespace
