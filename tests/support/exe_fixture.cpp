/*
 * Makes the executables, payloads and data blocks for the tests from one table of offsets per
 * build. An executable starts as a file of the build's size with its signature written in;
 * put_blocks then fills its three blocks and blocks_in reads them back for comparison. The byte
 * makers follow fixed formulas, so a test can work out which byte belongs at a place.
 */
#include "support/exe_fixture.h"

#include <stdexcept>

// Build n must stand at index n - 1, because sheet_of looks it up by position. The last patch area
// of a row must be the one that carries the marker: its exe_offset equals marker_offset (2338512
// for build 1), and patch_payload uses its source_offset.
const std::vector<build_sheet>& build_sheets() {
    static const std::vector<build_sheet> sheets = {
        {1,
         2961920,
         2171320,
         2611544,
         2611592,
         2608176,
         2338512,
         {{1782128, 7293, 576}, {1791536, 7880, 80}, {2338512, 7971, 56}}},
        {2,
         2827776,
         2171320,
         2611520,
         2611568,
         2608152,
         2338488,
         {{1782080, 9092, 576}, {1791488, 9679, 80}, {2338488, 9770, 56}}},
        {3,
         2919936,
         2131384,
         2573664,
         2573712,
         2570296,
         2296680,
         {{1744496, 3660, 576}, {1753904, 4251, 80}, {2296680, 4346, 56}}},
        {4,
         2719775,
         2065840,
         2507656,
         2507700,
         2504288,
         2230788,
         {{1697216, 5478, 576}, {1706624, 6069, 80}, {2230788, 6164, 56}}},
        {5,
         4213811,
         3770188,
         3905872,
         3905916,
         3891352,
         3373304,
         {{2620656, 11, 1584}, {2632536, 1606, 878}, {2684399, 2495, 5}, {3373304, 2511, 80}}},
    };
    return sheets;
}

// Build 1 gives index 0. Build 0 turns into a huge index and build 6 into index 5, and at() throws
// std::out_of_range for both.
const build_sheet& sheet_of(int build) {
    return build_sheets().at(static_cast<std::size_t>(build - 1));
}

const std::vector<std::uint8_t>& release_signature_bytes() {
    static const std::vector<std::uint8_t> bytes = {'R', 0,   'e', 0,   'l', 0,   'e',
                                                    0,   'a', 0,   's', 0,   'e', 0};
    return bytes;
}

std::string make_executable(const temp_dir& dir, int build, const std::string& name) {
    return make_executable_at(dir.path(name), build);
}

std::string make_executable_at(const std::string& path, int build) {
    const auto& sheet = sheet_of(build);
    make_sparse_file(path, sheet.file_size);
    patch_file(path, sheet.signature_offset, release_signature_bytes());
    return path;
}

namespace {

// Exactly the end of the furthest patch area, build 2's last: 9770 + 56 = 9826.
constexpr std::size_t payload_size = 9826;

// The remainder is 0 to 254 and the added 1 lifts it to 1 to 255, so no byte is zero. With step 31
// and start 7, byte 0 is 8 and byte 8 is 1 + 255 % 255 = 1.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned step, unsigned start) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(1 + (i * step + start) % 255);
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> patch_payload() {
    auto bytes = pattern(payload_size, 31, 7);
    const std::string marker = "map.bin";
    for (const auto& sheet : build_sheets()) {
        const auto source = static_cast<std::size_t>(sheet.patch_areas.back().source_offset);
        // The seven characters go in without a terminating zero, which keeps the payload free of
        // zero bytes.
        std::copy(marker.begin(), marker.end(), bytes.begin() + static_cast<long>(source));
    }
    return bytes;
}

std::vector<std::uint8_t> unpatch_payload() {
    return pattern(payload_size, 17, 101);
}

void write_payloads(const temp_dir& dir) {
    dir.write("tlx_patch.dat", patch_payload());
    dir.write("tlx_upatch.dat", unpatch_payload());
}

std::vector<std::uint8_t> sample_mine_defaults() {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t m = 1; m <= 6; ++m) {
        bytes.insert(bytes.end(),
                     {m, static_cast<std::uint8_t>(10 + m), static_cast<std::uint8_t>(20 + m),
                      static_cast<std::uint8_t>(30 + m), m, static_cast<std::uint8_t>(50 + m)});
    }
    // Six little-endian 32-bit incomes follow the 36 mine bytes, 60 bytes in all: 10 27 00 00 is
    // 0x2710, or 10000.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x27, 0x00, 0x00, 0, 0, 0, 0,
                               0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 7, 0, 0, 0});
    return bytes;
}

const std::vector<std::string> sample_income_texts = {"-1",         "10000",       "0",
                                                      "2147483647", "-2147483648", "7"};

std::vector<std::uint8_t> numbered_groups(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

void overwrite(std::vector<std::uint8_t>& file, std::int64_t offset,
               const std::vector<std::uint8_t>& bytes) {
    // The sign is tested first because a negative offset would wrap in the cast: -4 with 8 bytes
    // would come to 4 and pass. A range ending exactly at the file's end is accepted.
    if (offset < 0 || static_cast<std::size_t>(offset) + bytes.size() > file.size()) {
        throw std::out_of_range("range outside the file");
    }
    std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
}

block_bytes odd_blocks(int build) {
    block_bytes blocks{std::vector<std::uint8_t>(36), std::vector<std::uint8_t>(24),
                       std::vector<std::uint8_t>(540)};
    for (std::size_t i = 0; i < blocks.mines.size(); ++i) {
        blocks.mines[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(build)) % 20);
    }
    // The special bytes are set after the loop, which would otherwise overwrite them.
    blocks.mines[0] = 0;    // mine 1 in column 0: off the map
    blocks.mines[4] = 200;  // mine 1's town: none of the 13
    for (std::size_t i = 0; i < blocks.incomes.size(); ++i) {
        blocks.incomes[i] = static_cast<std::uint8_t>(i * 41 + static_cast<std::size_t>(build));
    }
    // The high byte of the first little-endian income, so 0xFF sets its sign bit whatever the
    // build.
    blocks.incomes[3] = 0xFF;  // mine 1's income: negative
    for (std::size_t i = 0; i < blocks.groups.size(); ++i) {
        blocks.groups[i] = static_cast<std::uint8_t>(i * 13 + static_cast<std::size_t>(build));
    }
    return blocks;
}

void put_blocks(const std::string& exe, const build_sheet& sheet, const block_bytes& blocks) {
    patch_file(exe, sheet.mine_block, blocks.mines);
    patch_file(exe, sheet.income_block, blocks.incomes);
    patch_file(exe, sheet.enemy_block, blocks.groups);
}

// The lengths are those odd_blocks makes, so its result can be compared with == after a round trip
// through put_blocks.
block_bytes blocks_in(const std::string& exe, const build_sheet& sheet) {
    return {read_range(exe, sheet.mine_block, 36), read_range(exe, sheet.income_block, 24),
            read_range(exe, sheet.enemy_block, 540)};
}
