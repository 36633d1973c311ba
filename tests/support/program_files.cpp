/*
 * Writes the smallest set of data files the editor starts with, building its bitmap byte by byte.
 * place_mines_at_a1 must come after write_minimal_program_files, which writes zeros to the same
 * mine file.
 */
#include "support/program_files.h"

namespace {

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

// Rows are padded to a multiple of four bytes, and the padding stays zero: at width 2, 6 bytes
// become 8, so a 2 × 2 picture takes 54 + 16 = 70 bytes. All rows are alike, so their bottom-up
// order does not matter here.
std::vector<std::uint8_t> solid_bmp(int width, int height, std::uint8_t red, std::uint8_t green,
                                    std::uint8_t blue) {
    const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t size = 54 + row * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> bytes(size, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, static_cast<std::uint32_t>(size));
    put32(bytes, 10, 54);
    put32(bytes, 14, 40);
    put32(bytes, 18, static_cast<std::uint32_t>(width));
    put32(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(bytes, 34, static_cast<std::uint32_t>(row * static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at =
                54 + row * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x);
            bytes[at] = blue;
            bytes[at + 1] = green;
            bytes[at + 2] = red;
        }
    }
    return bytes;
}

void write_minimal_program_files(const temp_dir& dir) {
    // The sizes must hold even though the content is zero: 2304 is 256 sectors of 9 bytes, and 60
    // is 6 mines of 6 bytes plus 6 incomes of 4.
    dir.write("tlx_basic.dat", std::vector<std::uint8_t>(540, 0));
    dir.write("tlx_add.dat", std::vector<std::uint8_t>(2304, 0));
    dir.write("tlx_mine.dat", std::vector<std::uint8_t>(60, 0));
    dir.write("tlx_patch.dat", std::vector<std::uint8_t>(9826, 0));
    dir.write("tlx_upatch.dat", std::vector<std::uint8_t>(9826, 0));
    dir.write("tlx_map.bmp", solid_bmp(2, 2, 40, 120, 40));
}

void place_mines_at_a1(const temp_dir& dir) {
    std::vector<std::uint8_t> mines(60, 0);
    for (std::size_t mine = 0; mine < 6; ++mine) {
        // Mine records are six bytes apart; the 24 income bytes after them stay zero.
        mines[mine * 6] = 1;      // column
        mines[mine * 6 + 2] = 1;  // row
    }
    dir.write("tlx_mine.dat", mines);
}
