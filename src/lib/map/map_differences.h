#pragma once

#include <vector>

#include "lib/map/sector_record.h"
#include "lib/text/field_differences.h"

// The fields that differ between two maps, sector by sector from A1, each named as the map's
// text form names it ("C3 east: \"Plains\" -> \"Road\"").
std::vector<field_difference> map_differences(const sector_table& before,
                                              const sector_table& after);

// The sectors 1..256 whose nine bytes differ between the two maps, in order.
std::vector<int> changed_sectors(const sector_table& before, const sector_table& after);
