#include "lib/exe/basic_data.h"

#include <algorithm>
#include <span>
#include <vector>

#include "editor/state/editor_state.h"
#include "lib/exe/detection.h"
#include "lib/exe/income.h"
#include "lib/exe/versions.h"
#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"

const std::array<std::string, town_count> town_names = {
    "No Town", "Pellin", "Hovarth", "Ketta",   "Sollow",  "Varn",   "Elvarre",
    "Querel",  "Wyck",   "Lusk",    "Nimbrel", "Castren", "Yaloth",
};

namespace {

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

// Reads a whole block before anything is stored, so a file that ends early changes nothing.
std::vector<std::uint8_t> read_block(byte_file& file, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    const std::size_t found = file.read_some(bytes);
    if (found != count) {
        throw io_error("The file ends after " + std::to_string(found) + " of its " +
                       std::to_string(count) + " bytes (" + file.name() + ")");
    }
    return bytes;
}

std::vector<std::uint8_t> read_block_at(byte_file& file, std::int64_t offset, std::size_t count) {
    file.seek(offset);
    return read_block(file, count);
}

void store_mines(std::span<const std::uint8_t> mine_block,
                 std::span<const std::uint8_t> income_block) {
    for (int mine = 1; mine <= mine_count; ++mine) {
        const auto at = static_cast<std::size_t>(mine - 1);
        const auto record = mine_block.subspan(at * mine_record_size, mine_record_size);
        auto& target = state.mines[mine];
        target.column = record[0];
        target.byte1 = record[1];
        target.row = record[2];
        target.byte3 = record[3];
        target.town = record[4];
        target.byte5 = record[5];
        income_bytes income{};
        const auto stored = income_block.subspan(at * income.size(), income.size());
        std::copy(stored.begin(), stored.end(), income.begin());
        target.income = income_from_bytes(income);
    }
}

void store_groups(std::span<const std::uint8_t> enemy_block) {
    for (int group = 1; group <= enemy_group_count; ++group) {
        const auto record = enemy_block.subspan(
            static_cast<std::size_t>(group - 1) * enemy_record_size, enemy_record_size);
        std::copy(record.begin(), record.end(), state.enemy_groups[group].data.begin());
    }
}

// The default files are only read, so they are opened for reading only: a write-protected
// program folder still gives its defaults.
bool open_defaults(const std::string& path, byte_file& file) {
    return file.open_for_reading(path);
}

}  // namespace

const char* enemy_group_label(int group) {
    return group_labels[static_cast<std::size_t>(group - 1)];
}

void init_enemy_groups() {
    for (int group = 1; group <= enemy_group_count; ++group) {
        auto& target = state.enemy_groups[group];
        target.label = enemy_group_label(group);
        target.data.fill(0);
    }
}

bool init_towns_and_mines() {
    for (int town = 0; town < town_count; ++town) {
        state.towns[town] = town_names[static_cast<std::size_t>(town)];
    }
    for (auto& mine : state.mines) {
        mine = {-1, -1, -1, -1, -1, -1, "0"};
    }
    return read_mine_defaults(state.program_dir + mine_defaults_name);
}

bool read_enemy_defaults(const std::string& path) {
    byte_file file;
    if (!open_defaults(path, file)) {
        return false;
    }
    const auto block = read_block(file, enemy_block_size);
    close_checked(file);
    store_groups(block);
    return true;
}

bool read_mine_defaults(const std::string& path) {
    byte_file file;
    if (!open_defaults(path, file)) {
        return false;
    }
    const auto bytes = read_block(file, mine_defaults_size);
    close_checked(file);
    const std::span<const std::uint8_t> all(bytes);
    store_mines(all.first(mine_block_size), all.subspan(mine_block_size, income_block_size));
    return true;
}

bool load_basic_defaults() {
    return read_mine_defaults(state.program_dir + mine_defaults_name) &&
           read_enemy_defaults(state.program_dir + enemy_defaults_name);
}

bool read_mine_blocks(byte_file& exe) {
    const int build = state.version_index;
    const auto mines = read_block_at(exe, mine_block_of(build), mine_block_size);
    const auto incomes = read_block_at(exe, income_block_of(build), income_block_size);
    store_mines(mines, incomes);
    return true;
}

bool read_enemy_block(byte_file& exe) {
    store_groups(read_block_at(exe, enemy_block_of(state.version_index), enemy_block_size));
    return true;
}

bool read_basic(const std::string& path, bool& patched) {
    byte_file exe;
    if (!open_existing(path, exe)) {
        return false;
    }
    // The file may have been replaced since its build was recognised. Read it only while it
    // still is that build, so every block lies inside it and the tables are never left half
    // replaced by a file that ends early.
    if (!is_of_build(exe, state.version_index)) {
        close_checked(exe);
        return false;
    }
    read_mine_blocks(exe);
    read_enemy_block(exe);
    patched = is_patched(exe);
    close_checked(exe);
    return true;
}
