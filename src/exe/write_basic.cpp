#include "exe/write_basic.h"

#include <optional>
#include <vector>

#include "core/byte_file.h"
#include "core/declarations.h"
#include "exe/basic_data.h"
#include "exe/detection.h"
#include "exe/income.h"
#include "exe/versions.h"

namespace {

// One area of the executable and the payload bytes that go there.
struct patch_area {
    std::int32_t exe_offset;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> mine_block() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(mine_block_size);
    for (const auto& mine : state.mines) {
        // The low 8 bits: a mine never read still holds -1 and goes in as 255.
        for (const std::int32_t value :
             {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}) {
            bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> income_block() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(income_block_size);
    for (const auto& mine : state.mines) {
        const auto income = income_to_bytes(mine.income);
        if (!income) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), income->begin(), income->end());
    }
    return bytes;
}

std::vector<std::uint8_t> enemy_block() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(enemy_block_size);
    for (const auto& group : state.enemy_groups) {
        bytes.insert(bytes.end(), group.data.begin(), group.data.end());
    }
    return bytes;
}

// The build's patch areas filled from the payload, or nothing when the payload cannot be
// opened or does not hold every range the build needs.
std::optional<std::vector<patch_area>> read_payload(const std::string& path, int build) {
    byte_file payload;
    if (!payload.open_for_reading(path)) {
        return std::nullopt;
    }
    const auto size = payload.size();
    std::vector<patch_area> areas;
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        if (patch.length == 0) {
            continue;
        }
        if (std::int64_t{patch.source_offset} + patch.length > size) {
            close_checked(payload);
            return std::nullopt;
        }
        patch_area area{patch.exe_offset,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(patch.length))};
        payload.seek(patch.source_offset);
        payload.read_bytes(area.bytes);
        areas.push_back(std::move(area));
    }
    close_checked(payload);
    return areas;
}

void write_at(byte_file& exe, std::int64_t offset, const std::vector<std::uint8_t>& bytes) {
    exe.seek(offset);
    exe.write_bytes(bytes);
}

}  // namespace

bool write_basic(const std::string& path, int mode) {
    const int build = state.version_index;
    const auto incomes = income_block();
    if (!incomes) {
        return false;
    }
    const auto payload_name = mode == 1 ? patch_payload_name : unpatch_payload_name;
    const auto areas = read_payload(state.program_dir + payload_name, build);
    if (!areas) {
        return false;
    }
    byte_file exe;
    if (!open_existing(path, exe)) {
        return false;
    }
    // Every area lies inside a file of the build; a file replaced since its build was
    // recognised is left alone rather than grown or overwritten.
    if (!is_of_build(exe, build)) {
        close_checked(exe);
        return false;
    }
    write_at(exe, mine_block_of(build), mine_block());
    write_at(exe, income_block_of(build), *incomes);
    write_at(exe, enemy_block_of(build), enemy_block());
    for (const auto& area : *areas) {
        write_at(exe, area.exe_offset, area.bytes);
    }
    close_checked(exe);
    return true;
}
