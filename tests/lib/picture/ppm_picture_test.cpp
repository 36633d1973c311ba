// The PPM of a picture large enough to be decoded on a second thread, while the writing side
// is slow for a while (the decoding side then makes the colours) and fast afterwards (it then
// makes them itself): every pixel comes out as the picture's indices and palette say.
#include "lib/picture/ppm_picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lib/io/byte_source.h"
#include "lib/picture/pcx_decoder.h"
#include "support/pcx_samples.h"

namespace {

struct sample {
    const char* what;
    pcx_layout layout;
    int colours;
};

std::vector<std::uint8_t> indices_for(int width, int height, int colours) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    unsigned state = 5;
    for (auto& index : indices) {
        state = state * 1103515245u + 12345u;
        // Short runs and lone values, so that both forms of the codes occur.
        index = static_cast<std::uint8_t>((state >> 24) % 3 == 0 ? index : (state >> 16) % colours);
    }
    return indices;
}

std::vector<std::uint8_t> palette_for(int colours) {
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < static_cast<std::size_t>(colours); ++i) {
        palette[3 * i] = static_cast<std::uint8_t>(i * 37);
        palette[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<std::uint8_t>(i * 11 + 3);
    }
    return palette;
}

TEST(ppm_picture, every_band_has_the_pictures_colours_whichever_thread_made_them) {
    const sample samples[] = {
        {"256 colours, odd width", {1201, 700, 8, 1}, 256},
        {"16 colours, odd width", {1201, 700, 1, 4}, 16},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.what);
        const auto indices = indices_for(s.layout.width, s.layout.height, s.colours);
        const auto palette = palette_for(s.colours);
        const auto pcx =
            pcx_file(s.layout, indices, std::span(palette).first(s.colours == 256 ? 768 : 48));

        memory_source input(pcx);
        const TPCXHeader header = ReadPCXHeader(input);
        const auto decoder = DecoderFor(header);
        ASSERT_NE(decoder, nullptr);
        const auto info = decoder->BeginRows(input, header);
        std::vector<std::uint8_t> written;
        int pieces = 0;
        write_ppm(*decoder, info.get(), input, [&](const std::uint8_t* bytes, std::size_t size) {
            // The first pieces are taken slowly, so that the decoding side runs ahead.
            if (++pieces < 12) {
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            written.insert(written.end(), bytes, bytes + size);
        });

        const ppm_picture ppm = read_ppm(written);
        ASSERT_EQ(ppm.width, s.layout.width);
        ASSERT_EQ(ppm.height, s.layout.height);
        std::vector<std::uint8_t> expected;
        for (const std::uint8_t index : indices) {
            const auto first = palette.begin() + std::ptrdiff_t{3} * index;
            expected.insert(expected.end(), first, first + 3);
        }
        EXPECT_TRUE(ppm.rgb == expected);
    }
}

}  // namespace
