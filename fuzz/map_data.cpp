// The map data reader on any bytes: it gives the 256 records of the first 2,304 bytes, or
// raises io_error and gives nothing.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/map/map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    memory_source input(std::span<const std::uint8_t>(data, size));
    try {
        const sector_table sectors = read_sector_table(input);
        if (size < map_data_size || sectors[256].extra != data[map_data_size - 1]) {
            std::abort();
        }
        // Bytes after the map are not read.
        if (input.position() != static_cast<std::int64_t>(map_data_size)) {
            std::abort();
        }
    } catch (const io_error&) {
        if (size >= map_data_size) {
            std::abort();
        }
    }
    return 0;
}
