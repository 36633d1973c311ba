#pragma once

#include <cstdint>

// The largest map picture the editor loads: 16384 × 16384 pixels, whatever its colours (a
// 256-colour picture of that size is held in 256 MiB). A picture with more pixels is refused
// from its header, before anything of its size is allocated or decoded.
inline constexpr std::int64_t largest_picture_side = 16384;
inline constexpr std::int64_t largest_picture_pixels = largest_picture_side * largest_picture_side;

// Qt's image reader counts four bytes for each pixel, whatever the picture's colours, and
// refuses a picture above its allocation limit in megabytes: this limit lets exactly the
// largest picture through.
inline constexpr int qt_allocation_limit_mb =
    static_cast<int>(largest_picture_pixels * 4 / (std::int64_t{1024} * 1024));

// True for a picture of more pixels than the largest. Any sizes, negative ones included.
inline bool exceeds_largest_picture(std::int64_t width, std::int64_t height) {
    const std::int64_t w = width < 0 ? -width : width;
    const std::int64_t h = height < 0 ? -height : height;
    // Each side alone is checked first, so the product cannot overflow.
    return w > largest_picture_pixels || h > largest_picture_pixels ||
           w * h > largest_picture_pixels;
}

// The largest PCX file that can hold the largest picture: its 128-byte header, every byte of
// its lines (at most one byte a pixel, each line even) run-length coded at worst in two bytes,
// and the 769 bytes of a 256-colour palette. A picture read from a stream is read up to it.
inline constexpr std::int64_t largest_pcx_file =
    128 + 2 * (largest_picture_side + 1) * largest_picture_side + 769;
