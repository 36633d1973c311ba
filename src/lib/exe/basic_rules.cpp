#include "lib/exe/basic_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "lib/exe/basic_data.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/text_helpers.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool is_sector_text(const std::string& text) {
    return parse_sector_name(text).has_value();
}

bool is_town_name(const std::string& text) {
    return std::any_of(town_names.begin(), town_names.end(), [&](const std::string& name) {
        return same_text_ignoring_case(text, name);
    });
}

int town_index(const std::string& text) {
    int found = 0;
    for (int town = 0; town < town_count; ++town) {
        if (same_text_ignoring_case(text, town_names[static_cast<std::size_t>(town)])) {
            found = town;
        }
    }
    return found;
}

std::optional<int> mine_sector(const basic_minetype& mine) {
    const grid_place place{mine.row, mine.column};
    return is_on_grid(place) ? std::optional<int>(sector_of_place(place)) : std::nullopt;
}

bool is_income_text(const std::string& text) {
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), is_digit)) {
        return false;
    }
    // The executable keeps an income as a signed 32-bit number: a larger one could never be
    // saved, so it is refused here, while the mine that holds it is shown.
    return std::stoll(text) <= std::numeric_limits<std::int32_t>::max();
}
