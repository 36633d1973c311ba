/*
 * Checks that expanding rows of 8-bit or 4-bit palette indices gives the right RGB bytes. Seeded
 * pseudo-random rows go through both expand and expand_plainly, and each result is compared with a
 * simple per-pixel lookup in the same BMP-ordered palette. Guard bytes after each output row
 * reveal writes past its end.
 */
#include "lib/picture/ppm_colours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A BMP palette of every colour distinct in each of red, green and blue.
std::vector<std::uint8_t> bmp_palette() {
    std::vector<std::uint8_t> palette(1024);
    for (std::size_t i = 0; i < 256; ++i) {
        // The green factor 7 is odd, so i * 7 modulo 256 still takes 256 distinct values; entry 40
        // holds 280 - 256 = 24.
        palette[4 * i] = static_cast<std::uint8_t>(255 - i);    // blue
        palette[4 * i + 1] = static_cast<std::uint8_t>(i * 7);  // green
        palette[4 * i + 2] = static_cast<std::uint8_t>(i);      // red
        palette[4 * i + 3] = 0x5A;                              // never written
    }
    return palette;
}

// The unsigned state wraps by definition, so a given seed yields the same row on each run and a
// failing width can be reproduced.
std::vector<std::uint8_t> noise(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

// The colours of a pixel the slow way: the index from the row, the entry from the palette.
std::vector<std::uint8_t> expected_rgb(const std::vector<std::uint8_t>& row, int bits,
                                       std::size_t width,
                                       const std::vector<std::uint8_t>& palette) {
    std::vector<std::uint8_t> rgb;
    for (std::size_t x = 0; x < width; ++x) {
        // With 4 bits the left pixel sits in the high nibble: a byte 0x3A gives index 3, then 10.
        const std::size_t index =
            bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        rgb.insert(rgb.end(), {palette[4 * index + 2], palette[4 * index + 1], palette[4 * index]});
    }
    return rgb;
}

TEST(ppm_colours, gives_each_pixels_palette_colour_for_every_width_and_touches_nothing_beyond) {
    const auto palette = bmp_palette();
    // Widths around the wide loop's 64 pixels and its multiples, odd and even.
    for (const int bits : {8, 4}) {
        const ppm_colours colours(palette.data(), bits);
        for (std::size_t width = 1; width <= 300; ++width) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(width) + " wide");
            // Rounds up to whole bytes: 3 pixels of 4 bits need (12 + 7) / 8 = 2, the last low
            // nibble being unused.
            const auto row = noise((width * bits + 7) / 8, static_cast<unsigned>(width));
            const auto expected = expected_rgb(row, bits, width, palette);
            for (const bool plainly : {false, true}) {
                std::vector<std::uint8_t> out(3 * width + 16, 0xEE);
                if (plainly) {
                    colours.expand_plainly(row.data(), width, out.data());
                } else {
                    colours.expand(row.data(), width, out.data());
                }
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                    << (plainly ? "plain loop" : "fastest loop");
                for (std::size_t i = 3 * width; i < out.size(); ++i) {
                    ASSERT_EQ(out[i], 0xEE) << "written beyond the row at " << i;
                }
            }
        }
    }
}

}  // namespace
