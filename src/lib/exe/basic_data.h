#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lib/exe/basic_types.h"

// The layouts of the three blocks, in the executable and in the default files alike.
inline constexpr std::size_t mine_record_size = 6;
inline constexpr std::size_t mine_block_size = mine_record_size * mine_count;  // 36
inline constexpr std::size_t income_block_size = std::size_t{4} * mine_count;  // 24
inline constexpr std::size_t enemy_block_size =
    std::size_t{enemy_record_size} * enemy_group_count;  // 540
// tlx_mine.dat: a mine block followed at once by an income block.
inline constexpr std::size_t mine_defaults_size = mine_block_size + income_block_size;  // 60

// The 13 towns a mine can belong to, index 0 first.
extern const std::array<std::string, town_count> town_names;

// The label of group 1..27 in the basic page's list.
const char* enemy_group_label(int group);

// The 27 groups with their labels, every data byte 0.
enemy_group_table labelled_enemy_groups();

// The mine block: for mines 1 to 6 the low 8 bits of column, byte1, row, byte3, town and
// byte5, so a mine never read (-1) goes in as 255.
std::vector<std::uint8_t> mine_block_bytes(const mine_table& mines);

// The income block: for mines 1 to 6 the income as four bytes. Nothing when an income is no
// number the game's 32 bits can hold.
std::optional<std::vector<std::uint8_t>> income_block_bytes(const mine_table& mines);

// The enemy-group block: the 20 data bytes of groups 1 to 27.
std::vector<std::uint8_t> enemy_block_bytes(const enemy_group_table& groups);

// The mines of a mine block and an income block, of exactly their sizes.
mine_table mines_from_blocks(std::span<const std::uint8_t> mine_block,
                             std::span<const std::uint8_t> income_block);

// The groups of an enemy-group block of exactly its size, with their labels.
enemy_group_table groups_from_block(std::span<const std::uint8_t> enemy_block);
