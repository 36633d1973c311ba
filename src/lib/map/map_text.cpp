/*
 * Converts the sector table to and from its readable text, one line per sector under a heading.
 * The map_fields table drives both directions: sector_field_texts walks it to write a record and
 * read_sector to read one, so keys stay in step. Whole maps and single sectors share the same line
 * writer and reader. A fault found in any line of a map ends the reading, and read_map_data_text
 * returns it as an error in place of a table.
 */
#include "lib/map/map_text.h"

#include <array>
#include <cstdint>

#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"
#include "lib/text/name_suggestions.h"
#include "lib/text/text_helpers.h"

namespace {

// One field of a line. names_a_type decides both how the value is read (a quoted name or a number,
// against a number alone) and whether it is padded to a column when written.
struct map_field {
    const char* key;
    std::uint8_t sector_record::*member;
    bool names_a_type;
    const char* missing;  // what a line without the field is told
};

// In the order the page shows them: the sector's type, its ways, its enemies, the unseen byte.
constexpr std::array<map_field, 9> map_fields = {{
    {"type", &sector_record::sector_type, true, "type=a type"},
    {"north", &sector_record::way_north, true, "north=a type"},
    {"east", &sector_record::way_east, true, "east=a type"},
    {"south", &sector_record::way_south, true, "south=a type"},
    {"west", &sector_record::way_west, true, "west=a type"},
    {"red", &sector_record::red_shirts, false, "red=a number 0..255"},
    {"black", &sector_record::black_shirts, false, "black=a number 0..255"},
    {"yellow", &sector_record::yellow_shirts, false, "yellow=a number 0..255"},
    {"extra", &sector_record::extra, false, "extra=a number 0..255"},
}};

// Room for the longest name in quotes, so the columns line up.
constexpr std::size_t type_column = 21;

// A text already as wide as the column is returned whole, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string sector_line(int sector, const sector_record& record) {
    std::string line = padded(sector_name(sector), 4);
    for (const text_field& field : sector_field_texts(record)) {
        const std::string written = field.key + "=" + field.value;
        // For type the width is 4 + 1 + 21 = 26, so type="Plains", 13 characters long, gets 13
        // spaces after it. Numbers get a single space.
        line += field.names_a_type ? padded(written, field.key.size() + 1 + type_column)
                                   : written + " ";
    }
    // The last field, extra, is a number, so the character removed is the space just added after
    // it.
    line.pop_back();
    return line + "\n";
}

constexpr std::string_view a_byte = "a number 0..255";

// Quotes decide the reading: a quoted word must be a known type name, and an unknown one is
// refused with the closest names as a hint. An unquoted word is read as a number, which also
// covers values without a name.
std::uint8_t type_value(const text_word& word, int line) {
    constexpr std::string_view expected = "a sector type name in quotes or a number 0..255";
    if (word.quoted) {
        const int index = get_secinfo(word.value);
        if (index < 0) {
            refuse(line, word.source, std::string(expected),
                   did_you_mean(closest_names(word.value, sector_type_names)));
        }
        return static_cast<std::uint8_t>(index);
    }
    return static_cast<std::uint8_t>(byte_value(word, line, expected));
}

sector_record read_sector(const text_line& line) {
    // Starts at word 1, because word 0 is the sector's name, which read_sector_line has checked.
    text_fields fields(line, 1);
    sector_record record;
    for (const map_field& field : map_fields) {
        const text_word& word = fields.need(field.key, field.missing);
        record.*field.member =
            field.names_a_type ? type_value(word, line.number)
                               : static_cast<std::uint8_t>(byte_value(word, line.number, a_byte));
    }
    fields.finish("only type, north, east, south, west, red, black, yellow and extra");
    return record;
}

// The line of the sector: its name, then its fields.
sector_record read_sector_line(const text_line& line, int sector) {
    // The caller says which sector is due, so a missing, repeated or misplaced line is refused at
    // the first name that does not match.
    const std::string name = sector_name(sector);
    const text_word& first = line.words.front();
    // Letters in either case, as sector= of a mine takes them ("c5" is C5).
    if (!first.key.empty() || first.quoted || !same_text_ignoring_case(first.value, name)) {
        refuse(line.number, first.source, "sector " + name);
    }
    return read_sector(line);
}

}  // namespace

std::string type_text(std::uint8_t value) {
    // A value past the end of the list has no name and is written as its number, which type_value
    // reads back as the same byte.
    if (value < sector_type_names.size()) {
        return quoted_text(sector_type_names[value]);
    }
    return decimal_text(value);
}

std::vector<text_field> sector_field_texts(const sector_record& record) {
    std::vector<text_field> fields;
    for (const map_field& field : map_fields) {
        const std::uint8_t value = record.*field.member;
        fields.push_back({field.key, field.names_a_type ? type_text(value) : decimal_text(value),
                          field.names_a_type});
    }
    return fields;
}

std::string map_data_text(const sector_table& sectors) {
    std::string text =
        "# Harrowmark map data, one line per sector from A1 to P16. type and the four ways take\n"
        "# a name from the editor's list of sector types or a number 0..255; red, black and\n"
        "# yellow count the enemies; extra is the byte the editor carries without showing it.\n";
    text += std::string(map_text_heading) + "\n";
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        text += sector_line(sector, sectors[sector]);
    }
    return text;
}

text_result<sector_table> read_map_data_text(const std::string& text) {
    try {
        record_cursor records(text);
        records.read_heading(map_text_heading);
        // Filled inside the try block and returned only after the end check, so a fault at P16
        // still yields no table.
        sector_table sectors;
        for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
            sectors[sector] =
                read_sector_line(records.next("sector " + sector_name(sector)), sector);
        }
        records.expect_end("P16");
        return {sectors, {}};
    } catch (const text_fault& fault) {
        return {std::nullopt, fault.error};
    }
}

std::vector<int> sector_line_numbers(const std::string& text) {
    std::vector<int> numbers;
    // The heading, then one record line per sector in file order: the only lines with words.
    for (const text_line& line : read_text_lines(text)) {
        // For a complete map the heading takes index 0, so numbers[sector] is the line of that
        // sector: numbers[1] for A1, numbers[256] for P16.
        numbers.push_back(line.number);
    }
    return numbers;
}

// The line must carry this sector's own name: a line copied from C5 is refused for C6 until its
// name is changed.
text_result<sector_record> read_sector_text(const std::string& text, int sector) {
    return read_one_record<sector_record>(
        text, "sector " + sector_name(sector),
        [sector](const text_line& line) { return read_sector_line(line, sector); });
}

// Ends with a line break, as each line of the whole map does.
std::string sector_text(int sector, const sector_record& record) {
    return sector_line(sector, record);
}
