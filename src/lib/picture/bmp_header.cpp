/*
 * Parses the fixed fields at the front of a Windows bitmap and judges from them whether the
 * picture can be shown. Only the parsing touches the source; the rest is arithmetic on the parsed
 * header. The final verdict builds on the test for rows cut short, which in turn builds on the
 * computed size of uncompressed rows.
 */
#include "lib/picture/bmp_header.h"

#include <array>

#include "lib/io/byte_source.h"
#include "lib/picture/picture_limits.h"

namespace {

// Little-endian and sign-extended: the bytes FE FF FF FF give -2, as a negative height needs.
// Callers mask the result where a field is unsigned.
std::int64_t get32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
        static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

bool is_bit_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::optional<bmp_header> read_bmp_header(byte_source& source) {
    const std::int64_t start = source.position();
    std::array<std::uint8_t, 54> bytes{};
    const std::size_t done = source.read_some(bytes);
    source.seek(start);
    // A size field with its top bit set reads as negative, so it is refused here too.
    if (done < bytes.size() || bytes[0] != 'B' || bytes[1] != 'M' || get32(&bytes[14]) < 40) {
        return std::nullopt;
    }
    bmp_header header;
    header.pixel_offset = get32(&bytes[10]) & 0xFFFFFFFF;
    header.info_size = get32(&bytes[14]);
    header.width = get32(&bytes[18]);
    header.height = get32(&bytes[22]);
    header.bits_per_pixel = bytes[28] | bytes[29] << 8;
    header.compression = get32(&bytes[30]);
    header.palette_colours = get32(&bytes[46]) & 0xFFFFFFFF;
    return header;
}

// Each row is padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
// gives 4 words, so 16 bytes.
std::optional<std::int64_t> uncompressed_rows_size(const bmp_header& header) {
    const bool plain_rows =
        header.compression == bmp_uncompressed || header.compression == bmp_bit_fields;
    if (!plain_rows || header.width <= 0 || !is_bit_depth(header.bits_per_pixel) ||
        exceeds_largest_picture(header.width, header.height)) {
        return std::nullopt;
    }
    // Within the largest picture the rows hold at most 16384 × 16384 pixels of 32 bits, so
    // the product stays far inside 64 bits.
    const std::int64_t row_bytes = (header.width * header.bits_per_pixel + 31) / 32 * 4;
    const std::int64_t rows = header.height < 0 ? -header.height : header.height;
    return row_bytes * rows;
}

bool rows_end_early(const bmp_header& header, std::int64_t available) {
    const auto rows = uncompressed_rows_size(header);
    // Without a computed size, as for RLE, the answer is false. The offset is compared first, so
    // the subtraction cannot go negative.
    return rows && (header.pixel_offset > available || *rows > available - header.pixel_offset);
}

std::string why_bitmap_not_shown(const bmp_header& header, std::int64_t available) {
    if (exceeds_largest_picture(header.width, header.height)) {
        return "it is larger than the largest picture the editor shows (16384 x 16384 pixels)";
    }
    if (header.width <= 0 || header.height == 0) {
        return "it has no pixels";
    }
    if (!is_bit_depth(header.bits_per_pixel)) {
        return "it has " + std::to_string(header.bits_per_pixel) +
               " bits per pixel, where a bitmap has 1, 4, 8, 16, 24 or 32";
    }
    const bool rle_fits = (header.compression == bmp_rle8 && header.bits_per_pixel == 8) ||
                          (header.compression == bmp_rle4 && header.bits_per_pixel == 4);
    // Dimensions and depth have passed by now, so a missing size can only mean the compression.
    if (!uncompressed_rows_size(header) && !rle_fits) {
        return "its compression (" + std::to_string(header.compression) +
               ") is none the editor reads";
    }
    if (rows_end_early(header, available)) {
        return "its pixel rows end early";
    }
    return "";
}
