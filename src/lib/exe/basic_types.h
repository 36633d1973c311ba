#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/grid/indexed_table.h"

inline constexpr int enemy_group_count = 27;
inline constexpr int enemy_record_size = 20;
inline constexpr int mine_count = 6;
inline constexpr int town_count = 13;

// One enemy group: its label in the list and its 20 bytes as the executable stores them.
// Positions 4..9 are the six values the page edits; the others are carried unchanged.
struct basic_enemytype {
    std::string label;
    std::array<std::uint8_t, enemy_record_size> data{};
    bool operator==(const basic_enemytype&) const = default;
};
// The six values the page edits: data positions 4 to 9.
inline constexpr std::size_t first_page_value = 4;
inline constexpr std::size_t page_value_count = 6;

// One mine: the six bytes of its record (-1 from start-up until the first read) and its income as
// decimal text.
struct basic_minetype {
    std::int32_t column = 0;
    std::int32_t byte1 = 0;
    std::int32_t row = 0;
    std::int32_t byte3 = 0;
    std::int32_t town = 0;
    std::int32_t byte5 = 0;
    std::string income;
    bool operator==(const basic_minetype&) const = default;
};

using enemy_group_table = indexed_table<basic_enemytype, 1, enemy_group_count>;
using mine_table = indexed_table<basic_minetype, 1, mine_count>;
using town_table = indexed_table<std::string, 0, town_count - 1>;

// A mine as start-up leaves it until tlx_mine.dat is read.
inline const basic_minetype unread_mine = {-1, -1, -1, -1, -1, -1, "0"};

// The basic settings an executable, the default files or a text hold: the six mines and the
// 27 enemy groups.
struct basic_settings {
    mine_table mines;
    enemy_group_table enemy_groups;  // labels as the basic page lists them
    bool operator==(const basic_settings&) const = default;
};
