#pragma once

#include "lib/exe/basic_types.h"
#include "lib/text/field_merge.h"

// Two changes of one set of basic data merged mine by mine and group by group, field by field
// (see merge_fields); the conflicts mines first, where the merged data keeps ours.
merge_result<basic_settings> merge_basic(const basic_settings& base, const basic_settings& ours,
                                         const basic_settings& theirs);
