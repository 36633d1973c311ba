#pragma once

#include <vector>

#include "lib/map/sector_record.h"
#include "lib/text/field_merge.h"

// Two changes of one map merged sector by sector and field by field (see merge_fields): the
// merged map and the fields both changed to different values, from A1 on, where it keeps ours.
struct map_merge {
    sector_table merged;
    std::vector<field_conflict> conflicts;
};

map_merge merge_maps(const sector_table& base, const sector_table& ours,
                     const sector_table& theirs);
