// The PCX conversion on any bytes: it converts, declines, or raises one of its two errors;
// a BMP it gives must agree with its own header. The PPM written while decoding (hmktool
// convert's way) must give every pixel of that BMP its palette colour, and must fail where
// the BMP's conversion fails.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/picture/ppm_picture.h"

namespace {

// Copies the bytes because the header offsets used here, such as 2, 10 and 18, are not multiples
// of four. The value takes the host's byte order, which matches BMP's little-endian fields on a
// little-endian machine.
std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

// Has to pass before check_ppm runs, which indexes by these header fields without checking them
// again. The size test stands first so that no header byte is read from a shorter stream.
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
    // Rows are padded to whole groups of four bytes: 5 pixels at 4 bits are 20 bits, (20 + 31) /
    // 32 * 4 = 4 bytes; at 8 bits they take 8.
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // The pixels follow 54 header bytes and a palette of four bytes a colour: offset 1078 with 256
    // colours, 118 with 16.
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 4) ||
        pixel_offset != 54u + (bits == 8 ? 1024u : 64u) ||
        row * static_cast<std::uint64_t>(height) != image_size ||
        std::uint64_t{pixel_offset} + image_size != bmp.size()) {
        std::abort();
    }
}

// The PPM of the same bytes, written as hmktool writes it; empty when the decoding failed.
std::vector<std::uint8_t> streamed_ppm(const std::uint8_t* data, std::size_t size) {
    memory_source input({data, size});
    const TPCXHeader header = ReadPCXHeader(input);
    const auto decoder = DecoderFor(header);
    std::vector<std::uint8_t> ppm;
    try {
        const auto info = decoder->BeginRows(input, header);
        write_ppm(*decoder, info.get(), input, [&](const std::uint8_t* bytes, std::size_t count) {
            ppm.insert(ppm.end(), bytes, bytes + count);
        });
    } catch (const io_error&) {
        // Rows gathered before the error are dropped, so that an empty result stands for failure.
        ppm.clear();
    } catch (const image_error&) {
        ppm.clear();
    }
    return ppm;
}

void check_ppm(const memory_stream& bmp, const std::vector<std::uint8_t>& ppm) {
    const std::uint8_t* at = bmp.data();
    const auto width = static_cast<std::size_t>(get32(at + 18));
    const auto height = static_cast<std::size_t>(get32(at + 22));
    const int bits = at[28];
    const std::size_t row_bytes = (width * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    // An empty PPM fails here too, so a BMP whose streamed decoding failed aborts.
    if (ppm.size() != header.size() + 3 * width * height ||
        std::memcmp(ppm.data(), header.data(), header.size()) != 0) {
        std::abort();
    }
    const std::uint8_t* pixel = ppm.data() + header.size();
    for (std::size_t line = 0; line < height; ++line) {
        const std::uint8_t* row = at + get32(at + 10) + (height - 1 - line) * row_bytes;
        for (std::size_t x = 0; x < width; ++x, pixel += 3) {
            // At 4 bits the high half is the left pixel: x = 4 takes row[2] >> 4, x = 5 the low
            // half of the same byte.
            const unsigned index =
                bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
            const std::uint8_t* entry = at + 54 + std::size_t{4} * index;
            // Palette entries run blue, green, red; PPM pixels red, green, blue.
            if (pixel[0] != entry[2] || pixel[1] != entry[1] || pixel[2] != entry[0]) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    memory_source input({data, size});
    // Empty with failed still false means the conversion declined; the PPM is then not tried.
    std::optional<memory_stream> bmp;
    bool failed = false;
    try {
        bmp = ConvertToBMP(input);
    } catch (const io_error&) {
        failed = true;
    } catch (const image_error&) {
        failed = true;
    }
    if (bmp) {
        check_bmp(*bmp);
        check_ppm(*bmp, streamed_ppm(data, size));
    } else if (failed && !streamed_ppm(data, size).empty()) {
        std::abort();
    }
    return 0;
}
