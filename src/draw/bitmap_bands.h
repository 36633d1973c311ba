#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

#include "lib/io/byte_source.h"
#include "lib/picture/bmp_header.h"
#include "lib/picture/picture_limits.h"

// A true-colour picture (16, 24 or 32 bits a pixel) is held at 32 bits a pixel: the largest
// one whole would take 1 GiB. One with more pixels than this, the memory of the largest
// 256-colour picture, is held reduced by blocks to at most this many, read a band of rows at a
// time, so the whole picture is never in memory at 32 bits. What the map area shows of it is
// stretched to a few hundred pixels each way: the reduced picture, still thousands of pixels
// each way, shows the same.
inline constexpr std::int64_t largest_true_colour_pixels = largest_picture_pixels / 4;

// The least whole factor, the same each way, that brings the picture to at most `most_pixels`
// pixels; (1, 1) for a picture within them.
QSize held_reduction(QSize picture, std::int64_t most_pixels);

// True for a bitmap read in bands: pixel rows stored uncompressed (or with bit fields) at 16,
// 24 or 32 bits, more pixels than `most_pixels`, and a header and masks that end within the
// first 64 KiB, where every real bitmap's do.
bool reads_in_bands(const bmp_header& header, std::int64_t most_pixels);

// The bitmap whose header stands at the stream's position, reduced by blocks of `factors`
// (reduced_by_blocks): its rows are read a band at a time, from the top, each band decoded by
// Qt's bitmap reader as the whole file would be and reduced at once, so the memory is the
// reduced picture's and one band's. The colours are shown without transparency, as the map
// area shows every picture. A band Qt cannot read raises image_error, a failed read io_error.
QImage read_bitmap_in_bands(byte_source& stream, const bmp_header& header, QSize factors);
