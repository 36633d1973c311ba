// The readers of the text forms on any text, and the round trips that import relies on: a
// record a reader took, written out and read back, is the same record. Faults live in single
// lines, so the input is one small text and the first two bytes say where it goes: a record
// read on its own or the whole text of a reader. The round trips from bytes take the input's
// bytes cycled to the blocks' sizes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_text.h"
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

// A record a reader took comes back the same from the line its writer gives.
template <typename Record, typename Write, typename Read>
void same_record_back(const text_result<Record>& read, Write write, Read read_again) {
    check_refusal(read);
    if (!read.value) {
        return;
    }
    const auto again = read_again(write(*read.value));
    if (!again.value || *again.value != *read.value) {
        std::abort();
    }
}

void read_sector_record(const std::string& text, int sector) {
    same_record_back(
        read_sector_text(text, sector),
        [sector](const sector_record& record) { return sector_text(sector, record); },
        [sector](const std::string& line) { return read_sector_text(line, sector); });
}

void read_mine_record(const std::string& text, int mine) {
    same_record_back(
        read_mine_text(text, mine),
        [mine](const basic_minetype& record) { return mine_text(mine, record); },
        [mine](const std::string& line) { return read_mine_text(line, mine); });
}

void read_group_record(const std::string& text, int group) {
    same_record_back(
        read_group_text(text, group),
        [group](const basic_enemytype& record) { return group_text(group, record); },
        [group](const std::string& line) { return read_group_text(line, group); });
}

// Any bytes of one record, written as text and read back, give the same bytes.
void byte_round_trips(std::span<const std::uint8_t> bytes, int number) {
    std::array<std::uint8_t, map_data_size> map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = bytes[i % bytes.size()];
    }
    memory_source input(map);
    const sector_table sectors = read_sector_table(input);
    const int sector = 1 + number % 256;
    const auto read = read_sector_text(sector_text(sector, sectors[sector]), sector);
    if (!read.value || *read.value != sectors[sector]) {
        std::abort();
    }
    std::vector<std::uint8_t> blocks(mine_defaults_size + enemy_block_size);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = bytes[i % bytes.size()];
    }
    const std::span<const std::uint8_t> all(blocks);
    const mine_table mines = mines_from_blocks(all.first(mine_block_size),
                                               all.subspan(mine_block_size, income_block_size));
    const enemy_group_table groups =
        groups_from_block(all.subspan(mine_defaults_size, enemy_block_size));
    const int mine = 1 + number % mine_count;
    const int group = 1 + number % enemy_group_count;
    const auto mine_back = read_mine_text(mine_text(mine, mines[mine]), mine);
    const auto group_back = read_group_text(group_text(group, groups[group]), group);
    if (!mine_back.value || *mine_back.value != mines[mine] || !group_back.value ||
        *group_back.value != groups[group]) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > longest_text) {
        return 0;
    }
    const int number = data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Mostly single records, where a reader's faults live. The whole texts' readers read every
    // record with the same record readers, so a short text is enough for the rest of them: the
    // heading, the order of the records and the end.
    switch (data[0] % 16) {
        case 0:
        case 1:
        case 2:
        case 3:
            read_sector_record(text, 1 + number % 256);
            break;
        case 4:
        case 5:
        case 6:
            read_mine_record(text, 1 + number % mine_count);
            break;
        case 7:
        case 8:
        case 9:
        case 10:
            read_group_record(text, 1 + number % enemy_group_count);
            break;
        case 11:
        case 12:
            read_whole_texts(text);
            break;
        default:
            byte_round_trips({data + 2, size - 2}, number);
            break;
    }
    return 0;
}
