/*
 * Writes settings as text, reads the text back and checks both the result and the error for a
 * faulty text. odd_settings supplies values that reach the edges of the format, and the other
 * tests start from its text: one compares single lines, one edits a line into another accepted
 * form, and one plants a single fault at a time. Each error must give the line, the text found
 * there and the text expected.
 */
#include "lib/exe/basic_text.h"

#include <gtest/gtest.h>

#include "lib/exe/basic_data.h"
#include "lib/exe/income.h"

namespace {

// Settings in which every mine and group differs, with the values a page never makes: places
// off the map, towns beyond the 13, negative and extreme incomes, odd carried bytes.
basic_settings odd_settings() {
    basic_settings settings;
    // The order is column, byte1, row, byte3, town, byte5, income. Mine 1 is thus row 1, column 9,
    // town 1, which the text shows as sector A9 and Pellin.
    const std::vector<basic_minetype> mines = {
        {9, 1, 1, 2, 1, 3, "10000"},       {16, 255, 16, 0, 12, 7, "-1"},
        {0, 0, 5, 0, 13, 0, "2147483647"}, {200, 9, 17, 8, 255, 6, "-2147483648"},
        {1, 128, 0, 64, 0, 32, "0"},       {17, 0, 255, 0, 6, 0, "123"},
    };
    for (int mine = 1; mine <= mine_count; ++mine) {
        settings.mines[mine] = mines[static_cast<std::size_t>(mine - 1)];
    }
    for (int group = 1; group <= enemy_group_count; ++group) {
        auto& target = settings.enemy_groups[group];
        target.label = enemy_group_label(group);
        for (std::size_t i = 0; i < target.data.size(); ++i) {
            // The factors make neighbouring bytes and groups differ, so a swapped or shifted value
            // shows. Group 1 has 31 + 17 * 13 = 252 at byte 13 and wraps to 269 - 256 = 13 at byte
            // 14.
            target.data[i] =
                static_cast<std::uint8_t>((static_cast<std::size_t>(group) * 31 + i * 17) % 256);
        }
    }
    return settings;
}

// Changes only the first occurrence, so the edit lands in the earliest line that holds the text.
// If it is absent the expectation fails here, and replace then throws std::out_of_range for the
// position npos.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Counts the line breaks before the first occurrence and adds 1, so lines number from 1. The part
// must occur in the text.
int line_number_of(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

}  // namespace

TEST(basic_text, gives_back_every_value_and_carried_byte) {
    const basic_settings settings = odd_settings();
    const auto read = read_basic_data_text(basic_data_text(settings, "a test"));
    ASSERT_TRUE(read.value) << read.error.message();
    EXPECT_EQ(read.value->mines, settings.mines);
    EXPECT_EQ(read.value->enemy_groups, settings.enemy_groups);
}

TEST(basic_text, writes_sectors_and_towns_by_name_and_the_rest_as_numbers) {
    const std::string text = basic_data_text(odd_settings(), "HMK v.1.07 US, patched");
    // The leading line break ties a match to the start of a line. Mine 3 has row 5, which is on
    // the map, but column 0 is not, so both are written as numbers.
    for (const char* line : {
             "# Harrowmark basic data of HMK v.1.07 US, patched.\n",
             "\nbasic data\n",
             "\nmine 1 sector=A9 town=\"Pellin\" income=10000 byte1=1 byte3=2 byte5=3\n",
             "\nmine 2 sector=P16 town=\"Yaloth\" income=-1 byte1=255 byte3=0 byte5=7\n",
             "\nmine 3 column=0 row=5 town=13 income=2147483647 ",
             "\nmine 4 column=200 row=17 town=255 income=-2147483648 ",
             "\ngroup 12 label=\"L11 &  L12 - Nimbrel\" attack=",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // Group 1: data byte i is (31 + 17 i) % 256; the page's six values are bytes 4..9.
    EXPECT_NE(text.find("\ngroup 1 label=\"P3 - Castren\" attack=99 black=116 red=133 yellow=150 "
                        "reinforcement=167 enemies=184 bytes0_3=31,48,65,82 "
                        "bytes10_19=201,218,235,252,13,30,47,64,81,98\n"),
              std::string::npos);
}

TEST(basic_text, reads_a_sector_in_either_case_and_a_town_by_any_case) {
    const std::string text =
        replaced(basic_data_text(odd_settings(), "x"), "mine 1 sector=A9 town=\"Pellin\"",
                 "mine 1 sector=c07 town=\"CASTREN\"");
    const auto read = read_basic_data_text(text);
    ASSERT_TRUE(read.value) << read.error.message();
    // C is the third row and 07 is column 7.
    EXPECT_EQ(read.value->mines[1].row, 3);
    EXPECT_EQ(read.value->mines[1].column, 7);
    EXPECT_EQ(read.value->mines[1].town, 11);
}

TEST(basic_text, refuses_a_faulty_text_naming_its_line_what_stood_there_and_what_belongs_there) {
    const std::string good = basic_data_text(odd_settings(), "x");
    const std::string mine1 = "mine 1 sector=A9 town=\"Pellin\" income=10000";
    // Replaces from by to in a good text; found and expected are the two parts of the error this
    // must raise.
    struct fault {
        const char* what;
        std::string from;
        std::string to;
        std::string found;
        std::string expected;
    };
    const std::vector<fault> faults = {
        {"a sector off the grid", mine1, "mine 1 sector=Q1 town=\"Pellin\" income=10000",
         "sector=Q1", "a sector A1..P16"},
        {"sector and column", mine1, mine1 + " column=3",
         "column= or row= beside sector=", "either sector= or both"},
        {"no sector", mine1, "mine 1 town=\"Pellin\" income=10000",
         "no column=", "sector= (or column= and row= for a place off the map)"},
        {"a town of no name", mine1, "mine 1 sector=A9 town=\"Atlantis\" income=10000",
         "town=\"Atlantis\"", "one of the 13 town names or a number 0..255"},
        {"an income beyond 32 bits", mine1, "mine 1 sector=A9 town=\"Pellin\" income=2147483648",
         "income=2147483648", "a whole number -2147483648..2147483647"},
        {"an income with letters", mine1, "mine 1 sector=A9 town=\"Pellin\" income=10k",
         "income=10k", "a whole number -2147483648..2147483647"},
        {"mines out of order", "mine 2 ", "mine 3 ", "mine 3", "mine 2"},
        {"a group's label changed", "label=\"P3 - Castren\"", "label=\"P3 - Castrum\"",
         "label=\"P3 - Castrum\"", "the label of group 1, \"P3 - Castren\""},
        {"a value beyond a byte", "attack=99 ", "attack=300 ", "attack=300", "a number 0..255"},
        {"too few carried bytes", "bytes0_3=31,48,65,82", "bytes0_3=31,48,65", "bytes0_3=31,48,65",
         "4 numbers 0..255 separated by commas"},
        {"too many carried bytes", "bytes0_3=31,48,65,82", "bytes0_3=31,48,65,82,1",
         "bytes0_3=31,48,65,82,1", "4 numbers 0..255 separated by commas"},
        {"a carried byte beyond a byte", "bytes0_3=31,48,65,82", "bytes0_3=31,48,650,82",
         "bytes0_3=31,48,650,82", "4 numbers 0..255 separated by commas"},
        {"the heading", "\nbasic data\n", "\nmap data\n", "\"map data\"",
         "the heading \"basic data\""},
    };
    for (const fault& f : faults) {
        const std::string text = replaced(good, f.from, f.to);
        const auto read = read_basic_data_text(text);
        ASSERT_FALSE(read.value) << f.what;
        // A replacement that starts with a line break would be counted on the line before, so the
        // break is dropped first. For the mines out of order, the renamed line comes before the
        // real mine 3 and is therefore the one located.
        EXPECT_EQ(read.error.line, line_number_of(text, f.to.substr(f.to.find_first_not_of('\n'))))
            << f.what;
        EXPECT_EQ(read.error.found, f.found) << f.what;
        EXPECT_EQ(read.error.expected, f.expected) << f.what;
    }

    // The cut falls at the start of the line of group 27, so the text is sound up to its end and
    // the reader misses the next line.
    const std::string short_text = good.substr(0, good.find("group 27"));
    const auto cut = read_basic_data_text(short_text);
    ASSERT_FALSE(cut.value);
    EXPECT_EQ(cut.error.found, "the end of the text");
    EXPECT_EQ(cut.error.expected, "group 27");
}
