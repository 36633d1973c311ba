#include "editor/map/sector_tables.h"

#include "editor/document/editor_document.h"
#include "lib/map/map_data.h"
#include "lib/map/sector_types.h"

void fill_sector_types(editor_document& document) {
    for (int index = sector_type_table::first; index <= sector_type_table::last; ++index) {
        document.context().sector_types[index] = sector_type_names[static_cast<std::size_t>(index)];
    }
}

std::optional<sector_table> read_map_data(const std::string& path) {
    return read_map_data_file(path, file_access::read_only);
}

bool write_map_data(const editor_document& document, const std::string& path) {
    return write_map_data_file(path, document.sectors());
}
