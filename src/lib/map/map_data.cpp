#include "lib/map/map_data.h"

#include <array>
#include <cstdint>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/io/replacing_file.h"

namespace {

// The fields of a record in the order of its bytes in the file: the ways come first, and the
// enemy counts run red, black, yellow. Reader and writer share this one order, so a file read
// and written back comes out byte for byte the same.
constexpr std::uint8_t sector_record::*file_order[map_record_size] = {
    &sector_record::way_north,    &sector_record::way_east,      &sector_record::way_south,
    &sector_record::way_west,     &sector_record::sector_type,   &sector_record::red_shirts,
    &sector_record::black_shirts, &sector_record::yellow_shirts, &sector_record::extra,
};

static_assert(map_data_size == sector_table::count * map_record_size);

std::size_t offset_of(int sector, std::size_t field) {
    return static_cast<std::size_t>(sector - 1) * map_record_size + field;
}

sector_table sectors_from_map_data(const map_bytes& bytes) {
    sector_table sectors;
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        for (std::size_t field = 0; field < map_record_size; ++field) {
            sectors[sector].*file_order[field] = bytes[offset_of(sector, field)];
        }
    }
    return sectors;
}

}  // namespace

sector_table read_sector_table(byte_source& source) {
    // All 2,304 bytes are read before the table is made, so a file that ends early changes
    // no record of the table it would have replaced.
    map_bytes bytes{};
    const std::size_t count = source.read_some(bytes);
    if (count < bytes.size()) {
        const std::string from = source.name().empty() ? "" : " (" + source.name() + ")";
        throw io_error("The map data file is too short: it holds " + std::to_string(count) +
                       " of the " + std::to_string(map_data_size) +
                       " bytes of a map, so nothing was loaded" + from);
    }
    return sectors_from_map_data(bytes);
}

std::optional<sector_table> read_map_data_file(const std::string& path, file_access access) {
    byte_file file;
    if (!file.open(path, access)) {
        return std::nullopt;
    }
    file_source source(file);
    const sector_table sectors = read_sector_table(source);
    close_checked(file);
    return sectors;
}

bool write_map_data_file(const std::string& path, const sector_table& sectors) {
    replacing_file file;
    if (!file.open(path)) {
        return false;
    }
    file.write_bytes(map_data_bytes(sectors));
    file.commit();
    return true;
}

map_bytes map_data_bytes(const sector_table& sectors) {
    map_bytes bytes{};
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        for (std::size_t field = 0; field < map_record_size; ++field) {
            bytes[offset_of(sector, field)] = sectors[sector].*file_order[field];
        }
    }
    return bytes;
}
