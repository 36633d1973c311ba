#pragma once

#include "lib/map/sector_record.h"
#include "lib/text/field_merge.h"

// Two changes of one map merged sector by sector and field by field (see merge_fields); the
// conflicts from A1 on, where the merged map keeps ours.
merge_result<sector_table> merge_maps(const sector_table& base, const sector_table& ours,
                                      const sector_table& theirs);
