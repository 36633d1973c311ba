#include <gtest/gtest.h>

#include "lib/exe/basic_data.h"
#include "lib/map/map_text.h"
#include "lib/map/sector_types.h"
#include "lib/text/name_suggestions.h"

namespace {

using names = std::vector<std::string>;

TEST(closest_names, suggests_the_names_a_typo_was_meant_to_be_and_nothing_for_a_stranger) {
    const struct {
        std::string typed;
        names expected;
    } cases[] = {
        {"Dessert", {"Desert"}},                                // a letter too many
        {"dESSERT", {"Desert"}},                                // case never counts
        {"Plains, rood", {"Plains, road"}},                     // a letter changed
        {"Wodos", {"Woods"}},                                   // two letters swapped
        {"Hils", {"Hills"}},                                    // a letter missing
        {"Castren", {"Castren, SAM site", "Castren Airport"}},  // the beginning of names
        {"Mountain", {"Mountain, road"}},
        {"Plain", {"Plains"}},  // a typo's name before a name that begins with the text
        {"Lava", {}},           // like none of them
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(closest_names(c.typed, sector_type_names), c.expected) << c.typed;
    }
}

TEST(closest_names, gives_only_the_closest_and_keeps_to_the_limit) {
    // Lusk is one letter away, Lusa two.
    EXPECT_EQ(closest_names("Lusck", names({"Lusa", "Lusk", "Varn"})), names({"Lusk"}));
    const names many = {"Abc", "Abd", "Abe", "Abf"};
    EXPECT_EQ(closest_names("Abx", many, 2), names({"Abc", "Abd"}));
}

TEST(did_you_mean, names_one_two_or_more_names_in_quotes) {
    EXPECT_EQ(did_you_mean({}), "");
    EXPECT_EQ(did_you_mean({"Desert"}), "did you mean \"Desert\"?");
    EXPECT_EQ(did_you_mean({"Woods", "Forest"}), "did you mean \"Woods\" or \"Forest\"?");
    EXPECT_EQ(did_you_mean({"A", "B", "C"}), "did you mean \"A\", \"B\" or \"C\"?");
}

// The texts answer a mistyped type, way or town with the suggestion.
TEST(closest_names, answer_a_mistyped_name_in_a_text) {
    sector_table map;
    std::string text = map_data_text(map);
    const std::string urban = "north=\"Urban\"";
    text.replace(text.find(urban), urban.size(), "north=\"Urbn\"");
    const auto read = read_map_data_text(text);
    ASSERT_FALSE(read.value);
    EXPECT_EQ(read.error.hint, "did you mean \"Urban\"?");
    EXPECT_NE(read.error.message().find("expected a sector type name in quotes or a number "
                                        "0..255; did you mean \"Urban\"?"),
              std::string::npos)
        << read.error.message();
}

}  // namespace
