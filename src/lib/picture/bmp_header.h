#pragma once

#include <cstdint>
#include <optional>
#include <string>

class byte_source;

// The header of a Windows bitmap (BMP) with an information header of 40 bytes or more, the
// form the default map picture and every current program writes.
struct bmp_header {
    std::int64_t pixel_offset = 0;  // where the pixel rows begin, from the file's start
    std::int64_t info_size = 0;     // 40, 108 or 124
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for rows stored top line first
    int bits_per_pixel = 0;
    std::int64_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::int64_t palette_colours = 0;
};

inline constexpr std::int64_t bmp_uncompressed = 0;
inline constexpr std::int64_t bmp_rle8 = 1;
inline constexpr std::int64_t bmp_rle4 = 2;
inline constexpr std::int64_t bmp_bit_fields = 3;

// The header at the source's position, which is left where it was; nothing when the bytes
// there are no BMP of that form ("BM" and an information header of at least 40 bytes).
std::optional<bmp_header> read_bmp_header(byte_source& source);

// The bytes of the pixel rows when they are stored without compression, else nothing.
std::optional<std::int64_t> uncompressed_rows_size(const bmp_header& header);

// True when the rows are stored without compression and the pixel rows reach beyond the
// `available` bytes from the header's start.
bool rows_end_early(const bmp_header& header, std::int64_t available);

// Why the editor cannot show a bitmap with this header in a file of `available` bytes from
// the header's start, or empty when it can: at most the largest picture, a bit depth and
// compression its reader takes, and (uncompressed) every pixel row within the file.
std::string why_bitmap_not_shown(const bmp_header& header, std::int64_t available);
