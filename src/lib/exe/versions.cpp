/*
 * Keeps the offsets and sizes of the known builds of the executable in one constant table and
 * copies them into the editor's shared state. The block and patch lookups read that copy, so
 * init_version_offsets has to run before them, while the marker entry comes straight from the
 * constant table. Builds and patch entries are numbered from 1.
 */
#include "lib/exe/versions.h"

#include <array>

namespace {

// "Release" in UTF-16LE, without a terminating zero; compared as raw bytes.
const std::vector<std::uint8_t> release_signature = {0x52, 0x00, 0x65, 0x00, 0x6C, 0x00, 0x65,
                                                     0x00, 0x61, 0x00, 0x73, 0x00, 0x65, 0x00};

struct build_facts {
    const char* label;
    std::int32_t signature_offset;
    std::int32_t file_size;
    std::int32_t mine_block;
    std::int32_t income_block;
    std::int32_t enemy_block;
    int marker_entry;
    // Entries a row leaves out are zero, so a build with three areas ends in an entry of length 0.
    std::array<patch_entry, patch_entry_count> patches;
};

// A build's number is its position here plus one, so reordering rows renumbers the builds. The
// distances differ too: income follows mine by 48 bytes in v.1.07 US but by 44 in v.1.05 DE.
const std::array<build_facts, build_count> builds = {{
    {"HMK v.1.07 US",
     2171320,
     2961920,
     2611544,
     2611592,
     2608176,
     3,
     {{{1782128, 7293, 576}, {1791536, 7880, 80}, {2338512, 7971, 56}}}},
    {"HMK v.1.06 US",
     2171320,
     2827776,
     2611520,
     2611568,
     2608152,
     3,
     {{{1782080, 9092, 576}, {1791488, 9679, 80}, {2338488, 9770, 56}}}},
    {"HMK v.1.02 DE",
     2131384,
     2919936,
     2573664,
     2573712,
     2570296,
     3,
     {{{1744496, 3660, 576}, {1753904, 4251, 80}, {2296680, 4346, 56}}}},
    {"HMK v.1.05 DE",
     2065840,
     2719775,
     2507656,
     2507700,
     2504288,
     3,
     {{{1697216, 5478, 576}, {1706624, 6069, 80}, {2230788, 6164, 56}}}},
    {"HMK german beta version",
     3770188,
     4213811,
     3905872,
     3905916,
     3891352,
     4,
     {{{2620656, 11, 1584}, {2632536, 1606, 878}, {2684399, 2495, 5}, {3373304, 2511, 80}}}},
}};

// Build 0 becomes a huge index in the cast, so at() throws for it instead of reading before the
// table.
const build_facts& facts_of(int build) {
    return builds.at(static_cast<std::size_t>(build - 1));
}

// Each group has ten slots, so an eleventh entry would run into the next group.
constexpr int exe_offset_position = 1;
constexpr int source_offset_position = 11;
constexpr int length_position = 21;
constexpr int mine_block_position = 31;
constexpr int income_block_position = 32;
constexpr int enemy_block_position = 33;

}  // namespace

// The signature bytes are shared; v.1.07 US and v.1.06 US even have them at the same offset, and
// only the file size tells those two apart.
void init_versions() {
    for (int build = 1; build <= build_count; ++build) {
        const auto& facts = facts_of(build);
        state.versions[build] = {facts.label, facts.signature_offset, release_signature,
                                 facts.file_size};
    }
}

void init_version_offsets() {
    for (int build = 1; build <= build_count; ++build) {
        const auto& facts = facts_of(build);
        auto& row = state.version_offsets[build];
        for (int entry = 1; entry <= patch_entry_count; ++entry) {
            const auto& patch = facts.patches[static_cast<std::size_t>(entry - 1)];
            row[exe_offset_position + entry - 1] = patch.exe_offset;
            row[source_offset_position + entry - 1] = patch.source_offset;
            row[length_position + entry - 1] = patch.length;
        }
        row[mine_block_position] = facts.mine_block;
        row[income_block_position] = facts.income_block;
        row[enemy_block_position] = facts.enemy_block;
    }
}

// Build 1, entry 2 reads slots 2, 12 and 22: 1791536, 7880 and 80.
patch_entry patch_entry_of(int build, int entry) {
    const auto& row = state.version_offsets[build];
    return {row[exe_offset_position + entry - 1], row[source_offset_position + entry - 1],
            row[length_position + entry - 1]};
}

std::int32_t mine_block_of(int build) {
    return state.version_offsets[build][mine_block_position];
}
std::int32_t income_block_of(int build) {
    return state.version_offsets[build][income_block_position];
}
std::int32_t enemy_block_of(int build) {
    return state.version_offsets[build][enemy_block_position];
}
int marker_entry_of(int build) {
    return facts_of(build).marker_entry;
}
