/*
 * Converts mines and enemy groups between tables in memory and the flat byte blocks kept in files.
 * Tables are indexed from 1 and blocks from 0, so the code that reads a block subtracts one before
 * it works out an offset. The writing and reading functions mirror each other and must agree on
 * field order and record size. Labels are not part of any block and are added from the list here.
 */
#include "lib/exe/basic_data.h"

#include <algorithm>
#include <cassert>

#include "lib/exe/income.h"

const std::array<std::string, town_count> town_names = {
    "No Town", "Pellin", "Hovarth", "Ketta",   "Sollow",  "Varn",   "Elvarre",
    "Querel",  "Wyck",   "Lusk",    "Nimbrel", "Castren", "Yaloth",
};

namespace {

// Ordered by group number less one: group 7 is at index 6, "K4 - Lusk".
const std::array<const char*, enemy_group_count> group_labels = {
    "P3 - Castren",
    "N3, N5, O3 & O4 - Castren",
    "N4 - Castren",
    "M3, M4 & M5",
    "??? - UNKNOWN",
    "??? - UNKNOWN",
    "K4 - Lusk",
    "G2 & H2 - Sollow",
    "G1 & H1 - Sollow",
    "H3 - Sollow",
    "A9 - Pellin",
    "L11 &  L12 - Nimbrel",
    "J9 - Varn",
    "I8 - Sam Site",
    "H13, H14 & I13 - Ketta",
    "I14 - Ketta",
    "F8, F9, G8 & G9 - Elvarre",
    "H8 - Elvarre",
    "A2 - Yaloth",
    "B2 - Yaloth",
    "D2 - Sam Site",
    "B13 - Hovarth",
    "C13 - Hovarth",
    "D13 - Hovarth",
    "D15 - Sam Site",
    "??? - UNKNOWN",
    "??? - UNKNOWN",
};

}  // namespace

// The index is not checked, so group must be 1 to 27.
const char* enemy_group_label(int group) {
    return group_labels[static_cast<std::size_t>(group - 1)];
}

enemy_group_table labelled_enemy_groups() {
    enemy_group_table groups;
    for (int group = 1; group <= enemy_group_count; ++group) {
        groups[group].label = enemy_group_label(group);
    }
    return groups;
}

std::vector<std::uint8_t> mine_block_bytes(const mine_table& mines) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(mine_block_size);
    for (const auto& mine : mines) {
        // This order is the record's layout, and mines_from_blocks takes the bytes back in the
        // same order.
        for (const std::int32_t value :
             {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}) {
            // Only the low byte is kept, without an error: 300 goes in as 44.
            bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> income_block_bytes(const mine_table& mines) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(income_block_size);
    for (const auto& mine : mines) {
        const auto income = income_to_bytes(mine.income);
        if (!income) {
            // One income that can't be converted gives up the whole block, so a caller never gets
            // a shorter one with later incomes shifted forward.
            return std::nullopt;
        }
        bytes.insert(bytes.end(), income->begin(), income->end());
    }
    return bytes;
}

std::vector<std::uint8_t> enemy_block_bytes(const enemy_group_table& groups) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(enemy_block_size);
    for (const auto& group : groups) {
        bytes.insert(bytes.end(), group.data.begin(), group.data.end());
    }
    return bytes;
}

mine_table mines_from_blocks(std::span<const std::uint8_t> mine_block,
                             std::span<const std::uint8_t> income_block) {
    // The asserts are gone in a build with NDEBUG, and subspan checks nothing itself, so callers
    // must pass blocks of exactly these sizes.
    assert(mine_block.size() == mine_block_size && income_block.size() == income_block_size);
    mine_table mines;
    for (int mine = 1; mine <= mine_count; ++mine) {
        // Mine 3 gives 2, so its record starts at byte 12 of the mine block and its income at byte
        // 8 of the income block.
        const auto at = static_cast<std::size_t>(mine - 1);
        const auto record = mine_block.subspan(at * mine_record_size, mine_record_size);
        income_bytes income{};
        const auto stored = income_block.subspan(at * income.size(), income.size());
        std::copy(stored.begin(), stored.end(), income.begin());
        // The bytes are unsigned, so a -1 that was written as 255 comes back as 255.
        mines[mine] = {record[0],
                       record[1],
                       record[2],
                       record[3],
                       record[4],
                       record[5],
                       income_from_bytes(income)};
    }
    return mines;
}

enemy_group_table groups_from_block(std::span<const std::uint8_t> enemy_block) {
    assert(enemy_block.size() == enemy_block_size);
    // The block holds data bytes only, so the groups start out labelled and just their data is
    // overwritten; group 7 takes the 20 bytes from offset 120.
    enemy_group_table groups = labelled_enemy_groups();
    for (int group = 1; group <= enemy_group_count; ++group) {
        const auto record = enemy_block.subspan(
            static_cast<std::size_t>(group - 1) * enemy_record_size, enemy_record_size);
        std::copy(record.begin(), record.end(), groups[group].data.begin());
    }
    return groups;
}
