// The readers of the text forms on any text, and the round trips that import relies on: a
// record a reader took, written out and read back, is the same record. Faults live in single
// lines, so the input is one small text and the first two bytes say where it goes: a record
// read on its own, the whole text of a reader, or one line of a complete text in place of a
// record. The map data and basic data round trips from bytes take the input's bytes cycled to
// the blocks' sizes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_text.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"

namespace {

// Longer texts only repeat what short ones already reach.
constexpr std::size_t longest_text = 1024;

template <typename T>
void check_refusal(const text_result<T>& result) {
    if (!result.value && result.error.line < 1) {
        std::abort();
    }
}

void same_map_back(const sector_table& sectors) {
    const auto again = read_map_data_text(map_data_text(sectors));
    if (!again.value || *again.value != sectors) {
        std::abort();
    }
}

void same_basic_back(const basic_settings& settings) {
    const auto again = read_basic_data_text(basic_data_text(settings, "fuzz"));
    if (!again.value || *again.value != settings) {
        std::abort();
    }
}

void read_whole_texts(const std::string& text) {
    const auto map = read_map_data_text(text);
    check_refusal(map);
    if (map.value) {
        same_map_back(*map.value);
    }
    const auto basic = read_basic_data_text(text);
    check_refusal(basic);
    if (basic.value) {
        same_basic_back(*basic.value);
    }
}

void read_sector_record(const std::string& text, int sector) {
    const auto read = read_sector_text(text, sector);
    check_refusal(read);
    if (read.value) {
        sector_table sectors;
        sectors[sector] = *read.value;
        same_map_back(sectors);
    }
}

// Settings a text can hold, as blocks of zeros give them: every group carries the label the
// editor gives it, every income is a number.
basic_settings settings_of_zeros() {
    const std::vector<std::uint8_t> zeros(mine_defaults_size + enemy_block_size, 0);
    const std::span<const std::uint8_t> all(zeros);
    basic_settings settings;
    settings.mines = mines_from_blocks(all.first(mine_block_size),
                                       all.subspan(mine_block_size, income_block_size));
    settings.enemy_groups = groups_from_block(all.subspan(mine_defaults_size, enemy_block_size));
    return settings;
}

// One record read alone; what was read goes back into the settings and round the whole text.
template <typename Record>
void read_basic_record(const text_result<Record>& read, Record& place, basic_settings& settings) {
    check_refusal(read);
    if (read.value) {
        place = *read.value;
        same_basic_back(settings);
    }
}

// A complete text with the line that begins with `record` replaced by the input.
std::string with_line_replaced(const std::string& whole, const std::string& record,
                               const std::string& line) {
    const auto at = whole.find("\n" + record + " ");
    if (at == std::string::npos) {
        std::abort();
    }
    const auto end = whole.find('\n', at + 1);
    return whole.substr(0, at + 1) + line + whole.substr(end);
}

void read_inside_whole_texts(const std::string& line, int number) {
    static const std::string map_text = map_data_text(sector_table{});
    static const std::string basic_text = basic_data_text(settings_of_zeros(), "fuzz");
    const int sector = 1 + number % 256;
    read_whole_texts(with_line_replaced(map_text, sector_name(sector), line));
    const std::string record = number % 2 == 0 ? "mine " + std::to_string(1 + number % 6)
                                               : "group " + std::to_string(1 + number % 27);
    read_whole_texts(with_line_replaced(basic_text, record, line));
}

std::vector<std::uint8_t> cycled(std::span<const std::uint8_t> bytes, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = bytes[i % bytes.size()];
    }
    return out;
}

void byte_round_trips(std::span<const std::uint8_t> bytes) {
    const auto map = cycled(bytes, map_data_size);
    memory_source input(map);
    const auto read = read_map_data_text(map_data_text(read_sector_table(input)));
    if (!read.value || !std::ranges::equal(map_data_bytes(*read.value), map)) {
        std::abort();
    }
    const auto blocks = cycled(bytes, mine_defaults_size + enemy_block_size);
    const std::span<const std::uint8_t> all(blocks);
    basic_settings settings;
    settings.mines = mines_from_blocks(all.first(mine_block_size),
                                       all.subspan(mine_block_size, income_block_size));
    settings.enemy_groups = groups_from_block(all.subspan(mine_defaults_size, enemy_block_size));
    same_basic_back(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > longest_text) {
        return 0;
    }
    const int number = data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[0] % 6) {
        case 0:
            read_sector_record(text, 1 + number % 256);
            break;
        case 1: {
            basic_settings settings = settings_of_zeros();
            const int mine = 1 + number % mine_count;
            read_basic_record(read_mine_text(text, mine), settings.mines[mine], settings);
            break;
        }
        case 2: {
            basic_settings settings = settings_of_zeros();
            const int group = 1 + number % enemy_group_count;
            read_basic_record(read_group_text(text, group), settings.enemy_groups[group], settings);
            break;
        }
        case 3:
            read_whole_texts(text);
            break;
        case 4:
            read_inside_whole_texts(text, number);
            break;
        default:
            byte_round_trips({data + 2, size - 2});
            break;
    }
    return 0;
}
