// The map data reader on any file: it loads 256 records or raises io_error and changes
// nothing.
#include <cstdint>
#include <cstdlib>

#include "editor/state/editor_state.h"
#include "fuzz_file.h"
#include "lib/io/io_error.h"
#include "lib/map/map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_scratch_file(data, size);
    for (auto& sector : state.sectors) {
        sector = sector_record{};
        sector.extra = 0xAB;
    }
    try {
        if (!read_map_data(scratch_file())) {
            std::abort();
        }
        if (size < map_data_size || state.sectors[256].extra != data[map_data_size - 1]) {
            std::abort();
        }
    } catch (const io_error&) {
        // Too short: not a single record may have changed.
        if (size >= map_data_size || state.sectors[1].extra != 0xAB ||
            state.sectors[256].extra != 0xAB) {
            std::abort();
        }
    }
    return 0;
}
