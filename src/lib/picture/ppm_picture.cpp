#include "lib/picture/ppm_picture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/picture/band_pipeline.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/picture/ppm_colours.h"

namespace {

// The pieces handed to the sink: at least the size a file is best written in, so that a file
// takes them without gathering them first.
constexpr std::size_t piece_bytes = 128 << 10;

}  // namespace

void write_ppm(TDecoder& decoder, const std::uint8_t* info, byte_source& input,
               const byte_sink& sink) {
    const auto width = static_cast<std::size_t>(decoder.Width());
    const int height = decoder.Height();
    const ppm_colours colours(info + 40, info[14]);

    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    sink(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());

    // The second thread decodes. The colours are made on whichever side has time for them:
    // there while this thread has bands waiting to be written, here while it waits for the
    // decoding. A band coloured there holds each row's colours; one left to this thread holds
    // each row's indices at the start of the row's place.
    const std::size_t ppm_row = 3 * width;
    const auto bmp_row = static_cast<std::size_t>(decoder.LineBytes());
    const std::size_t row_bytes = std::max(ppm_row, bmp_row);
    std::vector<std::uint8_t> coloured_there(static_cast<std::size_t>(height));  // by first row
    std::vector<std::uint8_t> indices(bmp_row);
    std::vector<std::uint8_t> coloured_here;
    run_in_bands(
        {height, row_bytes, piece_bytes},
        [&](int first, int count, std::uint8_t* band, bool user_is_behind) {
            for (int row = 0; row < count; ++row) {
                std::uint8_t* place = band + static_cast<std::size_t>(row) * row_bytes;
                if (user_is_behind) {
                    decoder.DecodeRow(input, indices.data());
                    colours.expand(indices.data(), width, place);
                } else {
                    decoder.DecodeRow(input, place);
                }
            }
            coloured_there[static_cast<std::size_t>(first)] = user_is_behind ? 1 : 0;
        },
        [&](int first, int count, const std::uint8_t* band) {
            const bool ready = coloured_there[static_cast<std::size_t>(first)] != 0;
            if (ready && row_bytes == ppm_row) {
                sink(band, static_cast<std::size_t>(count) * ppm_row);
                return;
            }
            coloured_here.resize(static_cast<std::size_t>(count) * ppm_row);
            for (int row = 0; row < count; ++row) {
                const std::uint8_t* place = band + static_cast<std::size_t>(row) * row_bytes;
                std::uint8_t* out = coloured_here.data() + static_cast<std::size_t>(row) * ppm_row;
                if (ready) {
                    std::memcpy(out, place, ppm_row);
                } else {
                    colours.expand(place, width, out);
                }
            }
            sink(coloured_here.data(), coloured_here.size());
        });
}
