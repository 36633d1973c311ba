#include "editor/map/sector_tables.h"

#include <optional>

#include "editor/state/editor_state.h"
#include "lib/map/map_data.h"
#include "lib/map/sector_types.h"

void fill_sector_types() {
    for (int index = sector_type_table::first; index <= sector_type_table::last; ++index) {
        state.sector_types[index] = sector_type_names[static_cast<std::size_t>(index)];
    }
}

bool read_map_data(const std::string& path) {
    const std::optional<sector_table> sectors = read_map_data_file(path, file_access::read_only);
    if (!sectors) {
        return false;
    }
    state.sectors = *sectors;
    return true;
}

bool write_map_data(const std::string& path) {
    return write_map_data_file(path, state.sectors);
}
