#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

// A tiny PCX writer and BMP/PPM readers for the picture tests, written from the formats'
// descriptions and independent of the decoder under test.

struct pcx_layout {
    // Bytes per line as real writers choose them: the least even count that holds the width.
    static constexpr int least_even = std::numeric_limits<int>::min();
    int width = 0;
    int height = 0;
    int bits = 8;                     // per plane: 8 for 256 colours, 1 for 16
    int planes = 1;                   // 1 for 256 colours, 4 for 16
    int bytes_per_line = least_even;  // of one plane
    int x_min = 0;
    int y_min = 0;
};

// Bytes per plane line: the given one, or the least even count that holds the width.
int plane_line_bytes(const pcx_layout& layout);

// The 128-byte header, with up to 48 bytes of red, green, blue as its 16-colour palette.
std::vector<std::uint8_t> pcx_header(const pcx_layout& layout,
                                     std::span<const std::uint8_t> header_palette = {});
// One scan line run-length encoded as real writers do: runs of up to 63, a lone byte of 192
// or more as a run of one.
std::vector<std::uint8_t> encode_line(std::span<const std::uint8_t> line);
// The 256-colour palette at a file's end: the marker 12 and 768 bytes of red, green, blue.
std::vector<std::uint8_t> palette_tail(std::span<const std::uint8_t> red_green_blue);

// A 16-colour scan line: the four bit planes of the given colour indices, plane 0 first.
std::vector<std::uint8_t> planar_line(std::span<const std::uint8_t> indices, int bytes_per_line);

// A whole 256- or 16-colour file from colour indices, top line first (width × height).
// A 256-colour file gets the palette tail when red_green_blue holds 768 bytes; a 16-colour
// file takes up to 48 of them into its header.
std::vector<std::uint8_t> pcx_file(const pcx_layout& layout, std::span<const std::uint8_t> indices,
                                   std::span<const std::uint8_t> red_green_blue = {});

// A BMP read the way a BMP reader reads it: rows of AlignTo4((width × bits + 7) / 8) bytes
// from the pixel offset on, bottom-up for a positive height.
struct bmp_picture {
    std::uint32_t file_size = 0;
    std::uint32_t pixel_offset = 0;
    std::uint32_t info_size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int planes = 0;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t image_size = 0;
    std::uint32_t colours_used = 0;
    std::size_t row_bytes = 0;
    std::vector<std::uint8_t> palette;      // blue, green, red, 0 per entry
    std::vector<std::uint8_t> indices;      // top line first, width × height
    std::vector<std::uint8_t> rgb() const;  // red, green, blue per pixel, top line first
};
bmp_picture read_bmp(std::span<const std::uint8_t> bytes);

// A binary PPM (P6, maxval 255) as red, green, blue per pixel.
struct ppm_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
ppm_picture read_ppm(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ppm_file(const ppm_picture& picture);
