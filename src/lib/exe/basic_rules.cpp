#include "lib/exe/basic_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/state/editor_state.h"
#include "lib/exe/basic_data.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/text_helpers.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool is_sector_text(const std::string& text) {
    if (text.size() < 2 || text.size() > 3) {
        return false;
    }
    const char row = ascii_upper(text[0]);
    if (row < 'A' || row > 'P') {
        return false;
    }
    if (text.size() == 2) {
        return text[1] >= '1' && text[1] <= '9';
    }
    if (!is_digit(text[1]) || !is_digit(text[2])) {
        return false;
    }
    const int column = (text[1] - '0') * 10 + (text[2] - '0');
    return column >= 1 && column <= grid_size;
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

bool is_income_text(const std::string& text) {
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), is_digit)) {
        return false;
    }
    // The executable keeps an income as a signed 32-bit number: a larger one could never be
    // saved, so it is refused here, while the mine that holds it is shown.
    return std::stoll(text) <= std::numeric_limits<std::int32_t>::max();
}

std::string pick_mine_sector(int index) {
    auto& mine = state.mines[state.current_mine];
    const int column = (index - 1) % grid_size + 1;
    const int row = (index - 1) / grid_size + 1;
    // A mine moved is a change of the basic settings; a click on its own sector is not.
    if (mine.column != column || mine.row != row) {
        state.unsaved.basic = true;
    }
    mine.column = column;
    mine.row = row;
    return sector_name(index);
}
