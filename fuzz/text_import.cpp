// The readers of the text forms on any text, and the round trips that import relies on: any
// map data file, and any basic data, written as text and read back give the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_text.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"

namespace {

// A text a reader took must be one its writer gives back.
void read_any_text(const std::string& text) {
    if (const auto map = read_map_data_text(text); map.value) {
        const auto again = read_map_data_text(map_data_text(*map.value));
        if (!again.value || *again.value != *map.value) {
            std::abort();
        }
    } else if (map.error.line < 1) {
        std::abort();
    }
    if (const auto basic = read_basic_data_text(text); basic.value) {
        const auto again = read_basic_data_text(basic_data_text(*basic.value, "fuzz"));
        if (!again.value || *again.value != *basic.value) {
            std::abort();
        }
    } else if (basic.error.line < 1) {
        std::abort();
    }
}

void map_round_trip(std::span<const std::uint8_t> bytes) {
    const auto file = bytes.first(map_data_size);
    memory_source input(file);
    const auto read = read_map_data_text(map_data_text(read_sector_table(input)));
    if (!read.value || !std::ranges::equal(map_data_bytes(*read.value), file)) {
        std::abort();
    }
}

// The three blocks of an executable from the input: mines, incomes, groups.
void basic_round_trip(std::span<const std::uint8_t> bytes) {
    basic_settings settings;
    settings.mines = mines_from_blocks(bytes.first(mine_block_size),
                                       bytes.subspan(mine_block_size, income_block_size));
    settings.enemy_groups = groups_from_block(bytes.subspan(mine_defaults_size, enemy_block_size));
    const auto read = read_basic_data_text(basic_data_text(settings, "fuzz"));
    if (!read.value || *read.value != settings) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    read_any_text(std::string(bytes.begin(), bytes.end()));
    if (size >= mine_defaults_size + enemy_block_size) {
        basic_round_trip(bytes);
    }
    if (size >= map_data_size) {
        map_round_trip(bytes);
    }
    return 0;
}
