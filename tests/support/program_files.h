#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// Six small but valid data files in a folder, so that the editor starts there: every map
// record zero, every group and mine zero, payloads of the least size, a 2 × 2 bitmap.
void write_minimal_program_files(const temp_dir& dir);

// Rewrites tlx_mine.dat with every mine at A1, so that the basic page starts out valid.
void place_mines_at_a1(const temp_dir& dir);

// A 24-bit BMP of the given size in one colour.
std::vector<std::uint8_t> solid_bmp(int width, int height, std::uint8_t red, std::uint8_t green,
                                    std::uint8_t blue);
