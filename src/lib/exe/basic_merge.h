#pragma once

#include <vector>

#include "lib/exe/basic_types.h"
#include "lib/text/field_merge.h"

// Two changes of one set of basic data merged mine by mine and group by group, field by field
// (see merge_fields): the merged data and the fields both changed to different values, mines
// first, where it keeps ours.
struct basic_merge {
    basic_settings merged;
    std::vector<field_conflict> conflicts;
};

basic_merge merge_basic(const basic_settings& base, const basic_settings& ours,
                        const basic_settings& theirs);
