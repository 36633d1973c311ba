#pragma once

#include <optional>
#include <string>

#include "lib/exe/basic_types.h"

// A mine's sector as typed: a sector name parse_sector_name takes (A9, a09, P16).
bool is_sector_text(const std::string& text);

// One of the 13 town names, letters compared without regard to case, nothing trimmed.
bool is_town_name(const std::string& text);

// The index 0..12 of the town the text names; only asked for a text is_town_name accepted.
int town_index(const std::string& text);

// The sector 1..256 a mine stands on; nothing for a mine whose place lies off the map (a mine
// never read stands at -1).
std::optional<int> mine_sector(const basic_minetype& mine);

// 1 to 10 decimal digits, of a value the executable can hold: at most 2147483647.
bool is_income_text(const std::string& text);
