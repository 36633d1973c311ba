/*
 * Checks that a map written as text reads back to the same bytes, that a text changed by hand or
 * by another editor is still accepted, and that a faulty one is refused with its line, what was
 * found and what was expected. Helpers build maps as bytes, turn them into text through the sector
 * table and pick out single lines. Many tests start from a good text, alter one line of it and
 * read the result.
 */
#include "lib/map/map_text.h"

#include <gtest/gtest.h>

#include "lib/map/map_data.h"
#include "support/map_fixture.h"
#include "support/text_lines.h"

namespace {

// Precondition: the vector holds no more bytes than map_bytes, because the copy runs to the
// vector's end. A shorter one leaves zeros behind it.
map_bytes as_map(const std::vector<std::uint8_t>& bytes) {
    map_bytes map{};
    std::copy(bytes.begin(), bytes.end(), map.begin());
    return map;
}

map_bytes filled(std::uint8_t value) {
    map_bytes map{};
    map.fill(value);
    return map;
}

// Byte o holds (o * 97 + 13) % 256: every value 0..255 lands in every field somewhere.
map_bytes every_value() {
    map_bytes map{};
    for (std::size_t offset = 0; offset < map.size(); ++offset) {
        // 97 is odd, so it shares no factor with 256 and 256 offsets in a row give 256 different
        // values: offset 0 gives 13, offset 3 gives 304 % 256 = 48. A field recurs every 9 bytes,
        // and 9 * 97 is odd too, so each field also meets all the values over 256 sectors.
        map[offset] = static_cast<std::uint8_t>((offset * 97 + 13) % 256);
    }
    return map;
}

std::string text_of(const map_bytes& bytes) {
    return map_data_text(sectors_of(bytes));
}

// Lines count from 1, and each turn moves start just past the next line feed. The text must have
// at least that many lines: a failed find gives npos, and npos + 1 wraps to 0, which would start
// again from the top.
std::string line_of(const std::string& text, int number) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) {
        start = text.find('\n', start) + 1;
    }
    // The line comes without its line feed. On a last line that has none, the count is huge and
    // substr cuts it at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// Line numbers of the text map_data_text writes: three comment lines, the heading, then A1.
constexpr int heading_line = 4;
constexpr int a1_line = 5;

}  // namespace

TEST(map_text, gives_back_every_byte_of_any_map) {
    const std::vector<std::pair<const char*, map_bytes>> maps = {
        {"chosen", as_map(chosen_map())},
        {"zero", filled(0)},
        {"all 255", filled(255)},
        {"first unknown value", filled(39)},
        {"every value in every field", every_value()},
    };
    for (const auto& [name, bytes] : maps) {
        const auto read = read_map_data_text(text_of(bytes));
        // An ASSERT, because the dereference below needs a value.
        ASSERT_TRUE(read.value) << name << ": " << read.error.message();
        EXPECT_EQ(map_data_bytes(*read.value), bytes) << name;
    }
}

TEST(map_text, names_the_types_of_the_editors_table_and_writes_other_values_as_numbers) {
    map_bytes bytes{};
    // A1 in file order: ways north, east, south, west, type, red, black, yellow, extra.
    const std::array<std::uint8_t, 9> a1 = {9, 38, 39, 255, 28, 1, 2, 3, 200};
    std::copy(a1.begin(), a1.end(), bytes.begin());
    const std::string text = text_of(bytes);
    EXPECT_EQ(line_of(text, heading_line), "map data");
    const std::string line = line_of(text, a1_line);
    for (const char* part :
         {"A1 ", "type=\"Castren, SAM site\"", "north=\"Impassable\"", "east=\"Shelter\"",
          "south=39 ", "west=255 ", "red=1 black=2 yellow=3 extra=200"}) {
        // Each part may stand anywhere in the line; only red to extra, being one part, are held to
        // an order. The space after south=39 keeps it from matching the start of a longer number.
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
    EXPECT_EQ(line_of(text, a1_line + 255).substr(0, 4), "P16 ");
}

TEST(map_text, reads_comments_blank_lines_windows_line_ends_any_field_order_case_and_numbers) {
    const map_bytes bytes = as_map(chosen_map());
    std::string text = text_of(bytes);
    // The values come from the map itself, so the rewritten line means the same bytes and the
    // comparison with the whole map still holds.
    const sector_record a1 = sectors_of(bytes)[1];
    // A1 as a user might write it: fields shuffled, names in other cases, a type by number.
    text = with_line(
        text, a1_line,
        "  A1 extra=" + std::to_string(a1.extra) + " yellow=" + std::to_string(a1.yellow_shirts) +
            " black=" + std::to_string(a1.black_shirts) + " red=" + std::to_string(a1.red_shirts) +
            " west=" + std::to_string(a1.way_west) + " south=" + std::to_string(a1.way_south) +
            " east=" + std::to_string(a1.way_east) + " north=" + std::to_string(a1.way_north) +
            " type=" + std::to_string(a1.sector_type) + "   # edited by hand\n\n");
    text = "\n# my mod\n" + text + "# end\n";
    const auto read = read_map_data_text(text);
    ASSERT_TRUE(read.value) << read.error.message();
    EXPECT_EQ(map_data_bytes(*read.value), bytes);

    // Saved by an editor that ends lines with a carriage return and a line feed.
    std::string crlf;
    for (const char c : text_of(bytes)) {
        // Both arms must have one type, hence the string made of a single character.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const auto windows = read_map_data_text(crlf);
    ASSERT_TRUE(windows.value) << windows.error.message();
    EXPECT_EQ(map_data_bytes(*windows.value), bytes);

    const auto cased = read_map_data_text(with_line(
        text_of(filled(0)), a1_line,
        "A1 type=\"pLAINS, ROAD\" north=\"urban\" east=0 south=0 west=0 red=0 black=0 yellow=0 "
        "extra=0"));
    ASSERT_TRUE(cased.value) << cased.error.message();
    // The name was written with the case of each letter swapped and still gives 15; its comma and
    // space are part of the name.
    EXPECT_EQ((*cased.value)[1].sector_type, 15);
}

TEST(map_text, reads_a_byte_order_mark_and_every_desktop_line_end) {
    const map_bytes bytes = every_value();
    const std::string text = text_of(bytes);
    const auto with_ends = [&text](const std::string& end) {
        std::string out;
        for (const char c : text) {
            out += c == '\n' ? end : std::string(1, c);
        }
        return out;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + text},
        {"a byte-order mark and CR LF", "\xEF\xBB\xBF" + with_ends("\r\n")},
        {"CR alone", with_ends("\r")},
    };
    for (const auto& [what, variant] : cases) {
        const auto read = read_map_data_text(variant);
        ASSERT_TRUE(read.value) << what << ": " << read.error.message();
        EXPECT_EQ(map_data_bytes(*read.value), bytes) << what;
    }
    // Lines are still counted where a lone CR ends them.
    const auto faulty = read_map_data_text(with_ends("\r") + "Q1 type=0\r");
    ASSERT_FALSE(faulty.value);
    EXPECT_EQ(faulty.error.message(), "line 261: found Q1, expected the end of the text after P16");
}

TEST(map_text, shows_control_characters_of_a_refused_text_escaped) {
    // The length is given because a zero byte stands inside the text, where a plain C string would
    // end. The first line has 6 bytes and the second 13, which makes 19.
    const std::string text = std::string("# mod\nmap\0data\x1B[2J\n", 19);
    const auto read = read_map_data_text(text);
    ASSERT_FALSE(read.value);
    // The doubled backslashes mean that the message holds the four visible characters of each
    // escape, not the control byte itself.
    EXPECT_EQ(read.error.message(),
              "line 2: found \"map\\x00data\\x1B[2J\", expected the heading \"map data\"");
}

TEST(map_text, refuses_a_faulty_text_naming_its_line_what_stood_there_and_what_belongs_there) {
    const std::string good = text_of(filled(0));
    // The fields other than type, with a space in front, so that a row can put any type before
    // them. Lines of other sectors use it too, such as the A3 that stands where A2 belongs.
    const std::string a1_rest = " north=0 east=0 south=0 west=0 red=0 black=0 yellow=0 extra=0";
    struct fault {
        const char* what;
        std::string text;
        int line;
        std::string found;
        std::string expected;
    };
    const std::vector<fault> faults = {
        {"no heading", with_line(good, heading_line, "basic data"), heading_line, "\"basic data\"",
         "the heading \"map data\""},
        {"a type name not in the table",
         with_line(good, a1_line, "A1 type=\"Plains, rood\"" + a1_rest), a1_line,
         "type=\"Plains, rood\"", "a sector type name in quotes or a number 0..255"},
        {"a type beyond a byte", with_line(good, a1_line, "A1 type=256" + a1_rest), a1_line,
         "type=256", "a sector type name in quotes or a number 0..255"},
        {"a count in quotes",
         with_line(good, a1_line + 3,
                   "A4 type=0 north=0 east=0 south=0 west=0 red=\"5\" black=0 yellow=0 extra=0"),
         a1_line + 3, "red=\"5\"", "a number 0..255"},
        {"a field missing",
         with_line(good, a1_line, "A1 type=0 north=0 east=0 south=0 west=0 red=0 black=0 yellow=0"),
         a1_line, "no extra=", "extra=a number 0..255"},
        {"a field twice", with_line(good, a1_line, "A1 type=0" + a1_rest + " red=1"), a1_line,
         "a second red=1", "each field once on a line"},
        {"a field of no name", with_line(good, a1_line, "A1 type=0" + a1_rest + " green=1"),
         a1_line, "green=1", "only type, north, east, south, west, red, black, yellow and extra"},
        {"a bare word among the fields", with_line(good, a1_line, "A1 type=0 Plains" + a1_rest),
         a1_line, "Plains", "a field written name=value"},
        {"sectors out of order", with_line(good, a1_line + 1, "A3 type=0" + a1_rest), a1_line + 1,
         "A3", "sector A2"},
        {"an unclosed quote", with_line(good, a1_line + 16, "B1 type=\"Urban"), a1_line + 16,
         "\"Urban", "a closing \" on the same line"},
        {"the last sector missing", good.substr(0, good.rfind("P16")), a1_line + 254,
         "the end of the text", "sector P16"},
        {"a line after P16", good + "Q1 type=0\n", a1_line + 256, "Q1",
         "the end of the text after P16"},
        {"an empty text", "", 1, "the end of the text", "the heading \"map data\""},
    };
    for (const fault& f : faults) {
        const auto read = read_map_data_text(f.text);
        ASSERT_FALSE(read.value) << f.what;
        // The parts of the error are compared one by one, so a failure shows which of them is off.
        EXPECT_EQ(read.error.line, f.line) << f.what;
        EXPECT_EQ(read.error.found, f.found) << f.what;
        EXPECT_EQ(read.error.expected, f.expected) << f.what;
    }
}

namespace {

// A sector's name is matched as a mine's sector= is, in either case.
TEST(map_text, takes_a_sector_s_name_in_either_case) {
    const sector_table map = sectors_of(chosen_map());
    std::string text = map_data_text(map);
    // The line feed in the search ties the name to the start of a line. c5 is the place of that
    // line feed, so the letter to change is one further on.
    const std::size_t c5 = text.find("\nC5 ");
    ASSERT_NE(c5, std::string::npos);
    text[c5 + 1] = 'c';
    const auto read = read_map_data_text(text);
    ASSERT_TRUE(read.value.has_value()) << read.error.message();
    EXPECT_TRUE(*read.value == map);
}

}  // namespace
