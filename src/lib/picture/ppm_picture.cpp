#include "lib/picture/ppm_picture.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/picture/band_pipeline.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/picture/ppm_colours.h"

namespace {

// The pieces handed to the sink: about the size a file is best written in.
constexpr std::size_t piece_bytes = 64 << 10;

}  // namespace

void write_ppm(TDecoder& decoder, const std::uint8_t* info, byte_source& input,
               const byte_sink& sink) {
    const auto width = static_cast<std::size_t>(decoder.Width());
    const int height = decoder.Height();
    const ppm_colours colours(info + 40, info[14]);

    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    sink(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());

    std::vector<std::uint8_t> bmp_row(static_cast<std::size_t>(decoder.LineBytes()));
    run_in_bands(
        {height, 3 * width, piece_bytes},
        [&](int, std::uint8_t* into) {
            decoder.DecodeRow(input, bmp_row.data());
            colours.expand(bmp_row.data(), width, into);
        },
        [&](int, int count, const std::uint8_t* band) {
            sink(band, static_cast<std::size_t>(count) * 3 * width);
        });
}
