#include "lib/map/reference_map.h"

#include "lib/io/io_error.h"
#include "lib/map/map_data.h"

std::optional<sector_table> read_reference_map(const std::string& path) {
    // The start-up load of the same file reports what is wrong with it; here a file that
    // cannot be read only means that no way off the edge is marked.
    try {
        return read_map_data_file(path, file_access::read_only);
    } catch (const io_error&) {
        return std::nullopt;
    }
}
