#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "lib/picture/pcx_decoder.h"
#include "support/pcx_samples.h"
#include "support/temp_dir.h"

namespace {

std::string fixture(const std::string& name) {
    return HMK_PICTURE_FIXTURES + name;
}

// The decoder's BMP, read back as a BMP reader would, must give exactly the pixels of the
// reference PPM.
void expect_same_pixels(const std::vector<std::uint8_t>& pcx,
                        const std::vector<std::uint8_t>& ppm) {
    memory_source input(pcx);
    const auto bmp = ConvertToBMP(input);
    ASSERT_TRUE(bmp.has_value());
    const auto picture = read_bmp(bmp->bytes());
    const auto reference = read_ppm(ppm);
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    EXPECT_TRUE(picture.rgb() == reference.rgb);
}

TEST(real_world_pcx, files_of_netpbm_and_imagemagick_give_their_readers_pixels) {
    for (const char* name : {"netpbm_256", "netpbm_256_origin", "netpbm_16", "netpbm_16_wide",
                             "magick_256", "magick_256_gradient"}) {
        SCOPED_TRACE(name);
        const auto pcx = read_file(fixture(std::string(name) + ".pcx"));
        ASSERT_FALSE(pcx.empty());
        expect_same_pixels(pcx, read_file(fixture(std::string(name) + ".ppm")));
    }
}

TEST(real_world_pcx, a_true_colour_file_is_not_converted) {
    const auto pcx = read_file(fixture("magick_24bit.pcx"));
    ASSERT_FALSE(pcx.empty());
    memory_source input(pcx);
    TPCXHeader header;
    EXPECT_FALSE(ConvertToBMP(input, header).has_value());
    EXPECT_EQ(header.Planes, 3);
}

// With the tools at hand, many more shapes: every width class of the 16-colour rows, odd
// bytes per line, non-zero origins. Skipped where the tools are missing; the fixtures above
// hold the same checks without them.
bool have(const char* tool) {
    return std::filesystem::exists(tool);
}

// Each tool run is bounded: a tool that hangs fails the test instead of stopping the suite.
int run(const std::string& command) {
    return std::system(("timeout 60 " + command).c_str());
}

ppm_picture noise(int width, int height, int colours, unsigned seed) {
    ppm_picture picture{width, height, {}};
    unsigned state = seed;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1103515245u + 12345u;
        // Stretches of one colour between single pixels, so runs and literals both occur.
        const unsigned colour = (i % 11 < 6) ? (i / 11) % colours : (state >> 16) % colours;
        picture.rgb.push_back(static_cast<std::uint8_t>(colour * 37));
        picture.rgb.push_back(static_cast<std::uint8_t>(colour * 91 + 3));
        picture.rgb.push_back(static_cast<std::uint8_t>(255 - colour));
    }
    return picture;
}

TEST(real_world_pcx, pictures_written_by_the_tools_now_give_their_readers_pixels) {
    if (!have("/usr/bin/ppmtopcx") || !have("/usr/bin/pcxtoppm") || !have("/usr/bin/convert")) {
        GTEST_SKIP() << "netpbm or ImageMagick not installed";
    }
    temp_dir dir;
    const std::string source = dir.path("source.ppm");
    const std::string pcx = dir.path("picture.pcx");
    const std::string back = dir.path("back.ppm");
    struct writer {
        const char* name;
        int colours;
        std::string write;
        std::string read;
    };
    const writer writers[] = {
        {"ppmtopcx 256", 200, "ppmtopcx -8bit " + source + " >" + pcx,
         "pcxtoppm " + pcx + " >" + back},
        {"ppmtopcx 16", 16, "ppmtopcx -planes 4 -xpos 3 -ypos 9 " + source + " >" + pcx,
         "pcxtoppm " + pcx + " >" + back},
        {"convert 256", 200, "/usr/bin/convert " + source + " +dither -colors 256 PCX:" + pcx,
         "/usr/bin/convert " + pcx + " -depth 8 PPM:" + back},
    };
    for (const auto& w : writers) {
        for (const int width : {1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 100, 129}) {
            SCOPED_TRACE(std::string(w.name) + " width " + std::to_string(width));
            write_file(source, ppm_file(noise(width, 5, w.colours, static_cast<unsigned>(width))));
            ASSERT_EQ(run(w.write + " 2>/dev/null"), 0);
            ASSERT_EQ(run(w.read + " 2>/dev/null"), 0);
            expect_same_pixels(read_file(pcx), read_file(back));
        }
    }
}

}  // namespace
