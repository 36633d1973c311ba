/*
 * Checks the reading of a BMP file's headers and the reason given when the bitmap cannot be shown.
 * A helper builds the header bytes from a few fields; read_bmp_header turns them into a header or
 * nothing, and why_bitmap_not_shown judges that header together with the file's size, giving an
 * empty text when there is no objection.
 */
#include <gtest/gtest.h>

#include <array>

#include "lib/io/byte_source.h"
#include "lib/picture/bmp_header.h"

namespace {

// Writes the low 32 bits, lowest byte first, so -2 becomes FE FF FF FF. The vector must already
// reach to at + 4.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The 54 bytes of a BMP's headers with the given fields.
std::vector<std::uint8_t> bmp_head(std::int64_t width, std::int64_t height, int bits,
                                   std::int64_t compression) {
    std::vector<std::uint8_t> bytes(54);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixels begin right after the 14-byte file header and the 40-byte info header. Fields not
    // set here stay zero.
    put32(bytes, 10, 54);
    put32(bytes, 14, 40);
    put32(bytes, 18, width);
    put32(bytes, 22, height);
    bytes[26] = 1;
    bytes[28] = static_cast<std::uint8_t>(bits);
    put32(bytes, 30, compression);
    return bytes;
}

TEST(bmp_header, tells_why_the_editor_cannot_show_a_bitmap) {
    // Three pixels of 24 bits take 9 bytes, padded to 12, so two rows need 54 + 24 = 78 bytes and
    // 77 are too few. A negative height means the top line comes first.
    const struct {
        const char* name;
        std::vector<std::uint8_t> head;
        std::int64_t file_size;
        std::string why;
    } cases[] = {
        {"whole rows", bmp_head(3, 2, 24, 0), 54 + 2 * 12, ""},
        {"top line first", bmp_head(3, -2, 24, 0), 54 + 2 * 12, ""},
        {"one byte short", bmp_head(3, 2, 24, 0), 54 + 2 * 12 - 1, "its pixel rows end early"},
        {"run-length, 8 bits", bmp_head(300, 200, 8, 1), 60, ""},
        {"run-length of 4 bits on 8", bmp_head(3, 2, 8, 2), 60,
         "its compression (2) is none the editor reads"},
        {"a JPEG inside", bmp_head(3, 2, 24, 4), 60,
         "its compression (4) is none the editor reads"},
        {"no pixels", bmp_head(0, 2, 24, 0), 54, "it has no pixels"},
        {"above the largest", bmp_head(16385, 16384, 8, 1), 60,
         "it is larger than the largest picture the editor shows (16384 x 16384 pixels)"},
    };
    for (const auto& c : cases) {
        memory_source source(c.head);
        const auto header = read_bmp_header(source);
        ASSERT_TRUE(header) << c.name;
        // The source must stand at its start again, so that a caller can go on to read the file
        // from the beginning.
        EXPECT_EQ(source.position(), 0) << c.name;
        EXPECT_EQ(why_bitmap_not_shown(*header, c.file_size), c.why) << c.name;
    }
}

TEST(bmp_header, is_nothing_for_what_is_no_bitmap_of_that_form) {
    auto os2 = bmp_head(3, 2, 24, 0);
    put32(os2, 14, 12);  // the old 12-byte header
    auto pcx = bmp_head(3, 2, 24, 0);
    pcx[0] = 10;
    auto cut = bmp_head(3, 2, 24, 0);
    cut.resize(53);
    for (const auto& bytes : {os2, pcx, cut}) {
        memory_source source(bytes);
        EXPECT_FALSE(read_bmp_header(source));
    }
}

}  // namespace
