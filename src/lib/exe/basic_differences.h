#pragma once

#include <vector>

#include "lib/exe/basic_types.h"
#include "lib/text/field_differences.h"

// The fields that differ between two sets of basic data: the mines 1 to 6, then the groups 1
// to 27, each named as the basic data text names it ("mine 2 income: 10000 -> 12000",
// "group 7 \"K4 - Lusk\" attack: 10 -> 20").
std::vector<field_difference> basic_differences(const basic_settings& before,
                                                const basic_settings& after);
