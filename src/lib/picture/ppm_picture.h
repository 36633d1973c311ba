#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class TDecoder;
class byte_source;

// Where a picture's bytes go, in pieces of some hundred kibibytes: a file or standard output.
using byte_sink = std::function<void(const std::uint8_t* bytes, std::size_t size)>;

// Writes the picture of a PCX whose decoder has begun (TDecoder::BeginRows, which gave info,
// the BMP's info header and palette) as a binary PPM: "P6", the width and height, 255, then
// red, green and blue for each pixel, top line first; byte for byte what netpbm's pcxtoppm
// writes for the same PCX. The lines are decoded on a second thread while this one hands the
// colours of the lines before them to sink, in pieces of at least 64 KiB; the colours are made
// on whichever thread has time for them. No whole picture is held.
// An error of the decoding raises here once the lines before it have gone to sink.
void write_ppm(TDecoder& decoder, const std::uint8_t* info, byte_source& input,
               const byte_sink& sink);
