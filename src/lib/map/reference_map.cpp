#include "lib/map/reference_map.h"

#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"
#include "lib/map/map_data.h"

std::optional<sector_table> read_reference_map(const std::string& path) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        return std::nullopt;
    }
    map_bytes bytes{};
    // The start-up load of the same file reports what is wrong with it; here a file that
    // cannot be read only means that no way off the edge is marked.
    try {
        if (file.read_some(bytes) < bytes.size()) {
            return std::nullopt;
        }
    } catch (const io_error&) {
        return std::nullopt;
    }
    return sectors_from_map_data(bytes);
}
