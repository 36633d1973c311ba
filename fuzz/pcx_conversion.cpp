// The PCX conversion on any bytes: it converts, declines, or raises one of its two errors;
// a BMP it gives must agree with its own header.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "lib/picture/pcx_decoder.h"

namespace {

std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

void check_bmp(const memory_stream& bmp) {
    const std::uint8_t* at = bmp.data();
    if (bmp.size() < 54 || at[0] != 'B' || at[1] != 'M' || get32(at + 2) != bmp.size()) {
        std::abort();
    }
    const std::uint32_t pixel_offset = get32(at + 10);
    const auto width = static_cast<std::int32_t>(get32(at + 18));
    const auto height = static_cast<std::int32_t>(get32(at + 22));
    const int bits = at[28];
    const std::uint32_t image_size = get32(at + 34);
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 4) ||
        pixel_offset != 54u + (bits == 8 ? 1024u : 64u) ||
        row * static_cast<std::uint64_t>(height) != image_size ||
        std::uint64_t{pixel_offset} + image_size != bmp.size()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    memory_source input({data, size});
    try {
        if (const auto bmp = ConvertToBMP(input)) {
            check_bmp(*bmp);
        }
    } catch (const io_error&) {
    } catch (const image_error&) {
    }
    return 0;
}
