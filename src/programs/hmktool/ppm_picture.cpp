#include "programs/hmktool/ppm_picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "lib/picture/pcx_decoder.h"

namespace {

std::uint32_t get32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16) |
           static_cast<std::uint32_t>(at[3]) << 24;
}

// The palette's colours as red, green, blue and a fourth byte, ready to be stored four bytes
// at a time.
std::array<std::uint32_t, 256> colours_of(const std::uint8_t* palette, std::size_t entries) {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* entry = palette + 4 * i;
        const std::uint8_t rgb[4] = {entry[2], entry[1], entry[0], 0};
        std::memcpy(&colours[i], rgb, 4);
    }
    return colours;
}

// For 16 colours: each packed byte's two colours, red, green, blue twice.
std::array<std::uint64_t, 256> pair_colours_of(const std::array<std::uint32_t, 256>& colours) {
    std::array<std::uint64_t, 256> pairs{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        std::uint8_t pair[8] = {};
        std::memcpy(pair, &colours[byte >> 4], 3);
        std::memcpy(pair + 3, &colours[byte & 15], 3);
        std::memcpy(&pairs[byte], pair, 8);
    }
    return pairs;
}

}  // namespace

// Each pixel is stored as four bytes of which the next pixel overwrites the fourth, so the
// loop has no call and no branch per pixel; the chunk holds two bytes more than its rows for
// the last of those stores.
void write_ppm(const memory_stream& bmp, const byte_sink& sink) {
    const std::uint8_t* data = bmp.data();
    const auto width = static_cast<std::size_t>(get32(data + 18));
    const auto height = static_cast<std::size_t>(get32(data + 22));
    const int bits = data[28];
    const std::uint8_t* pixels = data + get32(data + 10);
    const std::size_t row_bytes = (width * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const auto colours = colours_of(data + 54, bits == 8 ? 256 : 16);
    const auto pair_colours = pair_colours_of(colours);

    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    sink(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());

    // About 64 KiB of rows per piece, fewer for a small picture; not cleared, since every
    // byte handed on has been filled first.
    const std::size_t row_out = 3 * width;
    const std::size_t rows_per_chunk =
        std::min(height, std::max<std::size_t>(1, (64u << 10) / (row_out + 1)));
    const std::size_t chunk_size = rows_per_chunk * row_out;
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(chunk_size + 2);
    std::size_t filled = 0;
    for (std::size_t line = 0; line < height; ++line) {
        const std::uint8_t* row = pixels + (height - 1 - line) * row_bytes;
        std::uint8_t* out = chunk.get() + filled;
        if (bits == 8) {
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                std::memcpy(out, &colours[row[x]], 4);
            }
        } else {
            // Two pixels a byte: both colours stored at once, eight bytes of which the next
            // pair overwrites the last two.
            const std::size_t pairs = width / 2;
            for (std::size_t x = 0; x < pairs; ++x, out += 6) {
                std::memcpy(out, &pair_colours[row[x]], 8);
            }
            if (width % 2 != 0) {
                std::memcpy(out, &colours[row[pairs] >> 4], 4);
            }
        }
        filled += row_out;
        if (filled + row_out > chunk_size) {
            sink(chunk.get(), filled);
            filled = 0;
        }
    }
    if (filled > 0) {
        sink(chunk.get(), filled);
    }
}
