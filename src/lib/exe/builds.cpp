/*
 * Keeps the facts of the known builds in one constant table and hands them out by number. Builds
 * and patch entries count from 1 and the arrays from 0, so the lookups subtract 1.
 */
#include "lib/exe/builds.h"

namespace {

// A row's place is its build number, so the order must stay. Entries a row does not list keep
// their default length of 0, which marks them as unused.
const std::array<known_build, build_count> builds = {{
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

}  // namespace

const known_build& known_build_of(int build) {
    // at throws std::out_of_range outside 1..5. The -1 of a failed detection turns into a huge
    // index and is caught the same way.
    return builds.at(static_cast<std::size_t>(build - 1));
}

patch_entry patch_entry_of(int build, int entry) {
    return known_build_of(build).patches.at(static_cast<std::size_t>(entry - 1));
}

std::int32_t mine_block_of(int build) {
    return known_build_of(build).mine_block;
}
std::int32_t income_block_of(int build) {
    return known_build_of(build).income_block;
}
std::int32_t enemy_block_of(int build) {
    return known_build_of(build).enemy_block;
}
int marker_entry_of(int build) {
    return known_build_of(build).marker_entry;
}
