// hmktool convert run as a user runs it: a process, its files and its exit status.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/pcx_samples.h"
#include "support/temp_dir.h"

namespace {

const std::string hmktool = HMK_PROGRAM_DIR "/hmktool";
// The same as a word of a shell command, wherever the build tree lies (a folder's name may
// hold a blank).
const std::string hmktool_word = "'" + hmktool + "'";

// Each run is bounded: a process that hangs fails the test instead of stopping the suite.
int run(const std::string& command) {
    const int status = std::system(("timeout 60 " + command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool have_tools() {
    return std::filesystem::exists("/usr/bin/ppmtopcx") &&
           std::filesystem::exists("/usr/bin/pcxtoppm") &&
           std::filesystem::exists("/usr/bin/convert");
}

// The kinds of picture that are hard for run-length decoding, small: photographs (few runs,
// a quarter of the bytes 192 or above) of 256 and 16 colours, and uniform random indices.
struct picture_kind {
    const char* name;
    std::string draw;  // makes source.ppm from nothing
    int colours;
};

std::vector<picture_kind> kinds(const temp_dir& dir, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string photo = "/usr/bin/convert -size " + size +
                              " -seed 7 plasma:fractal -attenuate 0.6 +noise Gaussian +dither ";
    const std::string out = " -depth 8 PPM:" + dir.path("source.ppm");
    return {
        {"photo256", photo + "-colors 256" + out, 256},
        {"photo16", photo + "-colors 16" + out, 16},
        {"random256", "", 256},
    };
}

// Uniform random indices into 256 distinct colours.
ppm_picture random_picture(int width, int height) {
    ppm_picture picture{width, height, {}};
    unsigned state = 18;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1103515245u + 12345u;
        const auto index = static_cast<std::uint8_t>(state >> 16);
        picture.rgb.insert(picture.rgb.end(), {index, static_cast<std::uint8_t>(index * 7),
                                               static_cast<std::uint8_t>(255 - index)});
    }
    return picture;
}

TEST(hmktool_convert, writes_the_ppm_pcxtoppm_writes_for_every_kind_and_writer) {
    if (!have_tools()) {
        GTEST_SKIP() << "netpbm or ImageMagick not installed";
    }
    temp_dir dir;
    const std::string source = dir.path("source.ppm");
    const std::string pcx = dir.path("picture.pcx");
    // Odd widths give odd bytes per line and a 16-colour line ending inside a byte. A PPM of
    // more than 2 MiB is decoded on a second thread while the first writes it, in bands; the
    // smaller ones on one thread. The benchmark compares the large pictures of each kind in
    // the same way.
    for (const auto& [width, height] :
         {std::pair{37, 23}, std::pair{101, 9}, std::pair{160, 100}, std::pair{1001, 799}}) {
        for (const auto& kind : kinds(dir, width, height)) {
            if (kind.draw.empty()) {
                write_file(source, ppm_file(random_picture(width, height)));
            } else {
                ASSERT_EQ(run(kind.draw), 0) << kind.name;
            }
            const std::string netpbm = std::string("ppmtopcx ") +
                                       (kind.colours == 256 ? "-8bit " : "-planes 4 ") + source +
                                       " >" + pcx;
            // A palette of the picture's own colours: the file "-type Palette" writes, made in a
            // tenth of its time.
            const std::string magick =
                "/usr/bin/convert " + source + " +dither -colors 256 PCX:" + pcx;
            for (const auto& [writer, write] :
                 {std::pair{"netpbm", netpbm}, std::pair{"magick", magick}}) {
                SCOPED_TRACE(std::string(kind.name) + " by " + writer + ", " +
                             std::to_string(width) + " x " + std::to_string(height));
                ASSERT_EQ(run(write), 0);
                ASSERT_EQ(run("pcxtoppm " + pcx + " >" + dir.path("netpbm.ppm")), 0);
                ASSERT_EQ(run(hmktool_word + " convert " + pcx + " " + dir.path("hmktool.ppm")), 0);
                ASSERT_EQ(run(hmktool_word + " convert " + pcx + " - >" + dir.path("stdout.ppm")),
                          0);
                const auto expected = read_file(dir.path("netpbm.ppm"));
                ASSERT_FALSE(expected.empty());
                EXPECT_TRUE(read_file(dir.path("hmktool.ppm")) == expected);
                EXPECT_TRUE(read_file(dir.path("stdout.ppm")) == expected);
            }
        }
    }
}

TEST(hmktool_convert, writes_png_and_bmp_with_the_ppm_pixels) {
    temp_dir dir;
    for (const pcx_layout& layout : {pcx_layout{37, 23, 8, 1, 38}, pcx_layout{37, 23, 1, 4, 6}}) {
        SCOPED_TRACE(layout.bits == 8 ? "256 colours" : "16 colours");
        const int colours = layout.bits == 8 ? 256 : 16;
        std::vector<std::uint8_t> indices(std::size_t{37} * 23);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            indices[i] = static_cast<std::uint8_t>((i * 131 + i / 7) % colours);
        }
        std::vector<std::uint8_t> palette(768);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        const std::string pcx = dir.write("picture.pcx", pcx_file(layout, indices, palette));
        ASSERT_EQ(run(hmktool_word + " convert " + pcx + " " + dir.path("picture.ppm")), 0);
        const ppm_picture expected = read_ppm(read_file(dir.path("picture.ppm")));
        for (const char* format : {"png", "PNG", "bmp"}) {
            const std::string out = dir.path(std::string("picture.") + format);
            ASSERT_EQ(run(hmktool_word + " convert " + pcx + " " + out), 0) << format;
            const QImage picture =
                QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB888);
            ASSERT_EQ(picture.width(), expected.width) << format;
            ASSERT_EQ(picture.height(), expected.height) << format;
            std::vector<std::uint8_t> rgb;
            for (int y = 0; y < picture.height(); ++y) {
                const auto* line = picture.constScanLine(y);
                rgb.insert(rgb.end(), line, line + std::ptrdiff_t{3} * picture.width());
            }
            EXPECT_TRUE(rgb == expected.rgb) << format;
        }
    }
}

// Qt's libraries cost a start many times longer than a map-sized conversion: a PPM is written
// without loading them at all, and they are loaded only where Qt writes the picture.
TEST(hmktool_convert, loads_qt_only_for_the_formats_qt_writes) {
    temp_dir dir;
    const std::string pcx =
        dir.write("picture.pcx", pcx_file(pcx_layout{5, 3, 8, 1, 6}, std::vector<std::uint8_t>(15),
                                          std::vector<std::uint8_t>(768)));
    for (const auto& [output, loads_qt] :
         {std::pair{"picture.ppm", false}, {"picture.png", true}}) {
        // The dynamic loader names on standard error every library it opens, linked or loaded.
        const process_result result = run_process(
            {"/usr/bin/env", "LD_DEBUG=files", hmktool, "convert", pcx, dir.path(output)});
        ASSERT_EQ(result.status, 0) << output << result.err;
        EXPECT_NE(result.err.find("libc.so"), std::string::npos) << output;
        EXPECT_EQ(result.err.find("libQt6Gui") != std::string::npos, loads_qt) << output;
    }
}

TEST(hmktool_convert, refuses_what_it_cannot_convert_and_leaves_the_target_alone) {
    temp_dir dir;
    const std::vector<std::uint8_t> previous = {'o', 'l', 'd'};
    const std::string target = dir.write("out.ppm", previous);
    auto cut = pcx_file(pcx_layout{40, 40, 8, 1, 40}, std::vector<std::uint8_t>(1600, 200),
                        std::vector<std::uint8_t>(768, 1));
    cut.resize(cut.size() - 769 - 100);  // pixel data ends early, no palette
    // A picture whose PPM is decoded on a second thread while the first writes: its data ends
    // half-way, after the first bands have been written.
    auto cut_large = pcx_file(pcx_layout{1024, 1024, 8, 1, 1024},
                              std::vector<std::uint8_t>(std::size_t{1024} * 1024, 200),
                              std::vector<std::uint8_t>(768, 1));
    cut_large.resize(cut_large.size() / 2);
    const struct {
        const char* what;
        std::string picture;
        std::string out;
    } cases[] = {
        {"missing picture", dir.path("missing.pcx"), target},
        {"not a PCX", dir.write_text("text.pcx", "plain text"), target},
        {"a true-colour PCX", HMK_PICTURE_FIXTURES "magick_24bit.pcx", target},
        {"pixel data cut short", dir.write("cut.pcx", cut), target},
        {"pixel data of a large picture cut short", dir.write("cut_large.pcx", cut_large), target},
        {"unknown format", HMK_PICTURE_FIXTURES "netpbm_256.pcx", dir.path("out.gif")},
        {"folder cannot be written", HMK_PICTURE_FIXTURES "netpbm_256.pcx",
         dir.path("missing/out.ppm")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_process({hmktool, "convert", c.picture, c.out}).status, 2) << c.what;
        EXPECT_EQ(read_file(target), previous) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.gif"))) << c.what;
        // Nothing is left beside the target: no temporary file of a stopped conversion.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) {
            EXPECT_EQ(entry.path().string().find("out.ppm."), std::string::npos)
                << c.what << ": " << entry.path();
        }
    }
}

}  // namespace
