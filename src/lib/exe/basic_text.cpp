/*
 * Turns the basic settings into lines of text and back. Writing goes from a record to its keyed
 * fields (mine_field_texts, group_field_texts) and through record_line to a line. Reading takes
 * the lines from a record_cursor in a fixed order, mines before groups, checks the name at the
 * start of the line and then takes the fields by key. A refusal deep in the readers travels up as
 * a text_fault, which read_basic_data_text turns into the error of its result. Both directions use
 * the tables group_values and carried_ranges, so a key or position changed there changes writer
 * and reader together.
 */
#include "lib/exe/basic_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_rules.h"
#include "lib/exe/income.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/name_suggestions.h"
#include "lib/text/text_helpers.h"

namespace {

// The six values the basic page edits, at data positions 4 to 9.
constexpr std::array<const char*, page_value_count> group_values = {
    "attack", "black", "red", "yellow", "reinforcement", "enemies",
};

// The carried bytes around them: positions 0..3 and 10..19.
struct carried_range {
    const char* key;
    // Index into the group's data where the range starts.
    std::size_t first;
    std::size_t count;
};
// With the six values at 4..9 these ranges cover the group without gap or overlap: 4 + 6 + 10 =
// 20. A position left out would come back as 0, because data starts zeroed.
constexpr std::array<carried_range, 2> carried_ranges = {{
    {"bytes0_3", 0, 4},
    {"bytes10_19", 10, 10},
}};

const std::string a_byte = "a number 0..255";

// Rows and columns count from 1, so 0 and the -1 of an unread mine both lie off the map.
bool on_map(std::int32_t value) {
    return value >= 1 && value <= grid_size;
}

std::string mine_line(int number, const basic_minetype& mine) {
    return record_line("mine " + decimal_text(number), mine_field_texts(mine));
}

std::string group_line(int number, const basic_enemytype& group) {
    return record_line("group " + decimal_text(number), group_field_texts(group));
}

// "mine 3" or "group 12": the record's kind and number as the next line must give them.
void check_record_name(const text_line& line, const std::string& kind, int number) {
    const std::string expected = kind + " " + decimal_text(number);
    const auto& words = line.words;
    // A word with a key, such as mine=3, does not pass as the name. The number is compared as
    // text, so "mine 03" is refused where "mine 3" is due.
    if (words.size() < 2 || !words[0].key.empty() || words[0].value != kind ||
        !words[1].key.empty() || words[1].value != decimal_text(number)) {
        const std::string found =
            words.size() >= 2 ? words[0].source + " " + words[1].source : words[0].source;
        refuse(line.number, found, expected);
    }
}

void read_mine_sector(text_fields& fields, basic_minetype& mine) {
    if (const text_word* sector = fields.take("sector")) {
        // The writer gives the sector without quotes, and a quoted one is refused even when the
        // name inside is valid.
        const auto place = sector->quoted ? std::nullopt : parse_sector_name(sector->value);
        if (!place) {
            refuse(fields.line(), sector->source, "a sector A1..P16");
        }
        mine.row = place->row;
        mine.column = place->column;
        // Two statements of the place could contradict each other, so neither number may stand
        // beside sector=, even one that agrees with it.
        if (fields.take("column") || fields.take("row")) {
            refuse(fields.line(), "column= or row= beside sector=", "either sector= or both");
        }
        return;
    }
    const std::string expected = "sector= (or column= and row= for a place off the map)";
    // Numbers that lie on the map are accepted here too; such a mine is written back with sector=.
    mine.column = byte_value(fields.need("column", expected), fields.line(), a_byte);
    mine.row = byte_value(fields.need("row", expected), fields.line(), a_byte);
}

// The quotes decide the reading: a quoted word has to be a town name, a bare one a number. Bare
// 0..12 gives the same value as the matching name, while 13..255 is kept as a number without a
// name.
std::int32_t read_town(const text_word& word, int line) {
    if (word.quoted) {
        if (!is_town_name(word.value)) {
            refuse(line, word.source, "one of the 13 town names or a number 0..255",
                   did_you_mean(closest_names(word.value, town_names)));
        }
        // town_index gives 0 for a text it does not know, so without the check above a misspelt
        // name would silently become the first town.
        return town_index(word.value);
    }
    return byte_value(word, line, "one of the 13 town names in quotes or a number 0..255");
}

basic_minetype read_mine(const text_line& line) {
    // Words 0 and 1 are the record's kind and number, which check_record_name has matched before,
    // so the fields start at word 2.
    text_fields fields(line, 2);
    basic_minetype mine;
    read_mine_sector(fields, mine);
    mine.town = read_town(fields.need("town", "town=a town"), line.number);
    const text_word& income = fields.need("income", "income=a whole number");
    const auto bytes = income.quoted ? std::nullopt : income_to_bytes(income.value);
    if (!bytes) {
        refuse(line.number, income.source, "a whole number -2147483648..2147483647");
    }
    // The way through the bytes leaves one spelling for a number: "007" becomes "7" and "-0"
    // becomes "0", as the executable's own bytes would read. Settings from a text and from a file
    // therefore compare equal when their numbers do.
    mine.income = income_from_bytes(*bytes);
    mine.byte1 = byte_value(fields.need("byte1", "byte1=" + a_byte), line.number, a_byte);
    mine.byte3 = byte_value(fields.need("byte3", "byte3=" + a_byte), line.number, a_byte);
    mine.byte5 = byte_value(fields.need("byte5", "byte5=" + a_byte), line.number, a_byte);
    fields.finish("only sector (or column and row), town, income, byte1, byte3 and byte5");
    return mine;
}

void read_carried(const text_word& word, const carried_range& range, basic_enemytype& group,
                  int line) {
    const std::string expected =
        decimal_text(static_cast<long long>(range.count)) + " numbers 0..255 separated by commas";
    std::size_t at = 0;
    for (std::size_t i = 0; i < range.count; ++i) {
        const std::size_t comma = word.value.find(',', at);
        const bool last = i + 1 == range.count;
        // A comma has to follow each number except the last. With a count of 4, "1,2,3" fails at i
        // = 2, where no comma is found though a fourth number is due, and "1,2,3,4,5" fails at i =
        // 3, where one is found after the last.
        if (word.quoted || (comma == std::string::npos) != last) {
            refuse(line, word.source, expected);
        }
        const std::string number = word.value.substr(at, last ? std::string::npos : comma - at);
        // Has to come before std::stoi, whose own exceptions are no text_fault and would pass the
        // catch in read_basic_data_text.
        if (!is_byte_text(number)) {
            refuse(line, word.source, expected);
        }
        group.data[range.first + i] = static_cast<std::uint8_t>(std::stoi(number));
        // After the last number comma is npos and the sum wraps to 0; the loop ends there, so that
        // value is not used.
        at = comma + 1;
    }
}

basic_enemytype read_group(const text_line& line, int number) {
    text_fields fields(line, 2);
    basic_enemytype group;
    group.label = enemy_group_label(number);
    const text_word& label = fields.need("label", "label=the group's label");
    // The label follows from the group's number and is not taken from the text. The text has to
    // repeat it exactly, so values moved under another group's number are noticed.
    if (!label.quoted || label.value != group.label) {
        refuse(line.number, label.source,
               "the label of group " + decimal_text(number) + ", " + quoted_text(group.label));
    }
    for (std::size_t i = 0; i < group_values.size(); ++i) {
        const std::string key = group_values[i];
        // The order of group_values is the order of the bytes: "red" at index 2 goes to position 4
        // + 2 = 6.
        group.data[first_page_value + i] = static_cast<std::uint8_t>(
            byte_value(fields.need(key, key + "=" + a_byte), line.number, a_byte));
    }
    for (const carried_range& range : carried_ranges) {
        const std::string key = range.key;
        read_carried(fields.need(key, key + "=" + "its carried bytes"), range, group, line.number);
    }
    fields.finish(
        "only label, attack, black, red, yellow, reinforcement, enemies, bytes0_3 and "
        "bytes10_19");
    return group;
}

basic_minetype read_mine_line(const text_line& line, int number) {
    // Checked before the fields, so a line out of order is refused for its name and not for a
    // field it lacks.
    check_record_name(line, "mine", number);
    return read_mine(line);
}

basic_enemytype read_group_line(const text_line& line, int number) {
    check_record_name(line, "group", number);
    return read_group(line, number);
}

}  // namespace

std::vector<text_field> mine_field_texts(const basic_minetype& mine) {
    std::vector<text_field> fields;
    if (on_map(mine.column) && on_map(mine.row)) {
        fields.push_back({"sector", place_name({mine.row, mine.column})});
    } else {
        // The mask gives the byte that read_mine_sector can take back. The -1 of an unread mine is
        // written as 255 and comes back as 255, not as -1.
        fields.push_back({"column", decimal_text(mine.column & 0xFF)});
        fields.push_back({"row", decimal_text(mine.row & 0xFF)});
    }
    // Town 12 is the last with a name; 13 is written as the bare number 13, which read_town takes
    // without quotes.
    fields.push_back({"town", mine.town >= 0 && mine.town < town_count
                                  ? quoted_text(town_names[static_cast<std::size_t>(mine.town)])
                                  : decimal_text(mine.town & 0xFF)});
    // Already decimal text, so it goes out unchanged; a text that income_to_bytes refuses would
    // give a line that read_mine refuses.
    fields.push_back({"income", mine.income});
    fields.push_back({"byte1", decimal_text(mine.byte1 & 0xFF)});
    fields.push_back({"byte3", decimal_text(mine.byte3 & 0xFF)});
    fields.push_back({"byte5", decimal_text(mine.byte5 & 0xFF)});
    return fields;
}

std::vector<text_field> group_field_texts(const basic_enemytype& group) {
    std::vector<text_field> fields = {{"label", quoted_text(group.label)}};
    for (std::size_t i = 0; i < group_values.size(); ++i) {
        fields.push_back({group_values[i], decimal_text(group.data[first_page_value + i])});
    }
    for (const carried_range& range : carried_ranges) {
        std::string bytes;
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            if (!bytes.empty()) {
                bytes += ',';
            }
            bytes += decimal_text(group.data[i]);
        }
        fields.push_back({range.key, bytes});
    }
    return fields;
}

std::string basic_data_text(const basic_settings& settings, const std::string& about) {
    // The comment is a single line, so about must not hold a line break.
    std::string text = "# Harrowmark basic data of " + about + ".\n";
    text +=
        "# The six mines: sector, town, income and the three bytes the editor carries unseen.\n";
    text += std::string(basic_text_heading) + "\n";
    for (int mine = 1; mine <= mine_count; ++mine) {
        text += mine_line(mine, settings.mines[mine]);
    }
    text +=
        "# The 27 enemy groups: the six values of the basic page, then the carried bytes at\n"
        "# positions 0..3 and 10..19 of the group's 20.\n";
    for (int group = 1; group <= enemy_group_count; ++group) {
        text += group_line(group, settings.enemy_groups[group]);
    }
    return text;
}

text_result<basic_settings> read_basic_data_text(const std::string& text) {
    // The settings are returned after the last check has passed; a fault on the way drops what was
    // filled so far, and the caller gets the error instead.
    try {
        record_cursor records(text);
        records.read_heading(basic_text_heading);
        basic_settings settings;
        for (int mine = 1; mine <= mine_count; ++mine) {
            settings.mines[mine] = read_mine_line(records.next("mine " + decimal_text(mine)), mine);
        }
        for (int group = 1; group <= enemy_group_count; ++group) {
            settings.enemy_groups[group] =
                read_group_line(records.next("group " + decimal_text(group)), group);
        }
        records.expect_end("group 27");
        return {settings, {}};
    } catch (const text_fault& fault) {
        return {std::nullopt, fault.error};
    }
}

text_result<basic_minetype> read_mine_text(const std::string& text, int number) {
    return read_one_record<basic_minetype>(
        text, "mine " + decimal_text(number),
        [number](const text_line& line) { return read_mine_line(line, number); });
}

text_result<basic_enemytype> read_group_text(const std::string& text, int number) {
    return read_one_record<basic_enemytype>(
        text, "group " + decimal_text(number),
        [number](const text_line& line) { return read_group_line(line, number); });
}

std::string mine_text(int number, const basic_minetype& mine) {
    // The same helper builds the lines of the whole text, so a single record and its line in the
    // full text cannot differ.
    return mine_line(number, mine);
}

std::string group_text(int number, const basic_enemytype& group) {
    return group_line(number, group);
}
