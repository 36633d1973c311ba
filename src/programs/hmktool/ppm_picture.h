#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class memory_stream;

// Where a picture's bytes go, in pieces of some dozen kibibytes: a file or standard output.
using byte_sink = std::function<void(const std::uint8_t* bytes, std::size_t size)>;

// Writes the picture of a BMP made by the PCX decoder (8 or 4 bits with a palette, rows
// bottom-up) as a binary PPM: "P6", the width and height, 255, then red, green and blue for
// each pixel, top line first; byte for byte what netpbm's pcxtoppm writes for the same PCX.
void write_ppm(const memory_stream& bmp, const byte_sink& sink);
