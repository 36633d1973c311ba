#include "lib/map/sector_types.h"

#include "lib/text/name_suggestions.h"
#include "lib/text/text_helpers.h"
#include "lib/text/text_records.h"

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

std::string unknown_type_note(const std::string& typed) {
    std::string note = quoted_text(typed) + " names no sector type";
    const std::string hint = did_you_mean(closest_names(typed, sector_type_names));
    return hint.empty() ? note : note + "; " + hint;
}
