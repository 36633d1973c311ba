/*
 * Passes map data files between disk and the library, opening them read-only to read and writing
 * the document's sectors.
 */
#include "editor/map/sector_tables.h"

#include "editor/document/editor_document.h"
#include "lib/map/map_data.h"

std::optional<sector_table> read_map_data(const std::string& path) {
    return read_map_data_file(path, file_access::read_only);
}

bool write_map_data(const editor_document& document, const std::string& path) {
    return write_map_data_file(path, document.sectors());
}
