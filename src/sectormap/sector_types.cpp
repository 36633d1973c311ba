#include "sectormap/sector_types.h"

#include "core/declarations.h"

namespace {

// Upper-cases the ASCII letters only, whatever the locale, so that a byte of another
// character set never turns into a letter.
std::string ascii_upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

void fill_sector_types() {
    for (int index = 0; index < static_cast<int>(sector_type_names.size()); ++index) {
        state.sector_types[index] = sector_type_names[static_cast<std::size_t>(index)];
    }
}

int get_secinfo(const std::string& text) {
    // The type boxes' item lists are these names; the names are distinct, so at most one
    // matches.
    const std::string wanted = ascii_upper(text);
    for (std::size_t index = 0; index < sector_type_names.size(); ++index) {
        if (ascii_upper(sector_type_names[index]) == wanted) {
            return static_cast<int>(index);
        }
    }
    return -1;
}
