#include "lib/map/sector_types.h"

#include "editor/state/editor_state.h"
#include "lib/text/text_helpers.h"

void fill_sector_types() {
    for (int index = 0; index < static_cast<int>(sector_type_names.size()); ++index) {
        state.sector_types[index] = sector_type_names[static_cast<std::size_t>(index)];
    }
}

int get_secinfo(const std::string& text) {
    // The type boxes' item lists are these names; the names are distinct, so at most one
    // matches.
    for (std::size_t index = 0; index < sector_type_names.size(); ++index) {
        if (same_text_ignoring_case(sector_type_names[index], text)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}
