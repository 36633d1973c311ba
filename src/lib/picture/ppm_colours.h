#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Turns the rows of a BMP made by the PCX decoder (8-bit indices or packed 4-bit pixels, leftmost
// pixel in the high nibble) into the red, green and blue bytes of a PPM's rows.
class ppm_colours {
  public:
    // palette: the BMP's entries of blue, green, red and a fourth byte; bits: 8 or 4.
    ppm_colours(const std::uint8_t* palette, int bits);

    // Writes exactly 3 × width bytes at out.
    void expand(const std::uint8_t* row, std::size_t width, std::uint8_t* out) const;

    // The plain loop alone, for any processor; the tests hold the wide one against it.
    void expand_plainly(const std::uint8_t* row, std::size_t width, std::uint8_t* out) const;

  private:
    // Pixels from first on (an even number for 4 bits), to the row's end.
    void expand_from(const std::uint8_t* row, std::size_t first, std::size_t width,
                     std::uint8_t* out) const;

    int bits_;
    bool wide_;
    // Each colour as red, green, blue and a fourth byte, stored four bytes at a time.
    std::array<std::uint32_t, 256> colours_{};
    // For 4 bits: each packed byte's two colours, red, green, blue twice.
    std::array<std::uint64_t, 256> pair_colours_{};
    // The reds, the greens and the blues of the palette, for the wide loop.
    alignas(64) std::array<std::uint8_t, 256> reds_{};
    alignas(64) std::array<std::uint8_t, 256> greens_{};
    alignas(64) std::array<std::uint8_t, 256> blues_{};
};
