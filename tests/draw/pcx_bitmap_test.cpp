/*
 * Checks the reading of PCX and BMP pictures, first from memory through TPCXBitmap, then from disk
 * through LoadPictureFromFile. The helpers make a picture whose every pixel is known: varied gives
 * the palette indices, distinct_palette the colours, and the sample functions pack them into file
 * bytes. The loaded picture is then compared with those same indices and colours. Damaged,
 * oversized and failing inputs follow, where the kind of exception matters: image_error for a
 * refused picture, io_error for a failed read.
 */
#include "draw/pcx_bitmap.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <filesystem>

#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "support/temp_dir.h"

namespace {

// Neighbouring values differ by 5 or 6, so no two pixels side by side are equal and a row shifted
// by one pixel shows. The i / 7 term breaks the plain step of 5: index 6 gives 30, index 7 gives
// 35 + 1 = 36, which is 4 when there are 16 colours.
std::vector<std::uint8_t> varied(std::size_t size, int colours) {
    std::vector<std::uint8_t> indices(size);
    for (std::size_t i = 0; i < size; ++i) {
        indices[i] = static_cast<std::uint8_t>((i * 5 + i / 7) % static_cast<std::size_t>(colours));
    }
    return indices;
}

// Every colour distinct, so a pixel taken from the wrong index shows.
std::vector<std::uint8_t> distinct_palette(std::size_t entries) {
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < entries; ++i) {
        rgb.push_back(static_cast<std::uint8_t>(i));
        rgb.push_back(static_cast<std::uint8_t>(255 - i));
        // Blue wraps past 255, as entry 85 gives 256 and so 0; red alone keeps the entries
        // distinct up to 256 of them.
        rgb.push_back(static_cast<std::uint8_t>(i * 3 + 1));
    }
    return rgb;
}

// The picture as Qt drew it must hold, pixel for pixel, the palette colour of each index.
void expect_pixels(const QImage& image, int width, int height,
                   const std::vector<std::uint8_t>& indices, const std::vector<std::uint8_t>& rgb) {
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The indices lie row after row without padding, whatever the bytes per line in the
            // file were.
            const std::size_t index = indices[static_cast<std::size_t>(y * width + x)];
            const QColor expected(rgb[3 * index], rgb[3 * index + 1], rgb[3 * index + 2]);
            // ASSERT leaves this helper at the first wrong pixel, so a shifted picture gives one
            // message instead of thousands; the calling test goes on.
            ASSERT_EQ(QColor(image.pixel(x, y)), expected) << "pixel " << x << ", " << y;
        }
    }
}

// Three pixels are 9 bytes at 24 bits, so a BMP made from this picture has rows padded to 12 bytes
// and is 54 + 3 * 12 = 90 bytes long.
QImage solid_image(QRgb colour) {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

std::vector<std::uint8_t> bmp_of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

TEST(pcx_bitmap, gives_qt_the_pixels_of_every_row_length) {
    // Rows of every remainder modulo 4 and, for 16 colours, every width class modulo 16, with
    // the least even bytes per line and with wider ones: the BMP must agree with its header.
    struct shape {
        int width;
        int bits;
        int planes;
        int bytes_per_line;
    };
    const int least = pcx_layout::least_even;
    const shape shapes[] = {
        {1, 8, 1, least},  {3, 8, 1, least},  {6, 8, 1, least}, {101, 8, 1, 102},
        {101, 8, 1, 110},  {1, 1, 4, least},  {7, 1, 4, least}, {9, 1, 4, least},
        {16, 1, 4, least}, {17, 1, 4, least}, {100, 1, 4, 14},  {100, 1, 4, 20},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.width) + " wide, " + std::to_string(s.bits * s.planes) +
                     " bits, " + std::to_string(s.bytes_per_line) + " per line");
        // Five rows let a wrong row length add up: an error of one byte per line moves the last
        // row by four.
        const pcx_layout layout{s.width, 5, s.bits, s.planes, s.bytes_per_line};
        // Four planes of one bit give 2^4 = 16 colours, one plane of eight bits gives 256.
        const int colours = s.planes == 4 ? 16 : 256;
        const auto indices = varied(static_cast<std::size_t>(s.width * 5), colours);
        const auto rgb = distinct_palette(static_cast<std::size_t>(colours));
        const auto file = pcx_file(layout, indices, rgb);
        memory_source input(file);
        TPCXBitmap bitmap;
        bitmap.LoadFromStream(input);
        EXPECT_EQ(bitmap.FIs256Color, colours == 256);
        expect_pixels(bitmap.image(), s.width, 5, indices, rgb);
    }
}

TEST(pcx_bitmap, reads_from_the_beginning_wherever_the_stream_stands) {
    const auto indices = varied(12, 256);
    const auto rgb = distinct_palette(256);
    const auto pcx = pcx_file({4, 3, 8, 1, 4}, indices, rgb);
    const auto bmp = bmp_of(solid_image(qRgb(10, 200, 30)));
    for (const auto* file : {&pcx, &bmp}) {
        memory_source input(*file);
        // Offset 40 lies inside the headers of both files, 128 bytes for PCX and 54 for BMP, so a
        // reader that started here would miss the signature.
        input.seek(40);
        TPCXBitmap bitmap;
        bitmap.LoadFromStream(input);
        if (file == &pcx) {
            expect_pixels(bitmap.image(), 4, 3, indices, rgb);
        } else {
            // A BMP comes through the PCX class unchanged.
            EXPECT_EQ(bitmap.image().size(), QSize(3, 3));
            EXPECT_EQ(QColor(bitmap.image().pixel(2, 2)), QColor(10, 200, 30));
        }
    }
}

TEST(pcx_bitmap, a_failed_load_keeps_the_previous_picture) {
    temp_dir dir;
    const auto rgb = distinct_palette(256);
    const auto good = pcx_file({2, 2, 8, 1, 2}, std::vector<std::uint8_t>{1, 2, 3, 4}, rgb);
    // Since varied has no equal neighbours, the 4096 pixels need at least one byte each. Cut to
    // 700 bytes, the file keeps its header and at most 572 bytes of pixels, and loses the palette
    // at its end.
    auto cut = pcx_file({64, 64, 8, 1, 64}, varied(std::size_t{64} * 64, 256), rgb);
    cut.resize(700);
    auto twenty_four_bit = pcx_header({4, 1, 8, 3, 4});
    // 0xCC is a run of 12, exactly the three planes of 4 bytes that one line needs. The pixel data
    // is therefore complete, and only the 24-bit format is left as a reason to refuse.
    twenty_four_bit.insert(twenty_four_bit.end(), {0xCC, 1});
    auto hostile = pcx_header({30000, 30000, 8, 1, 30000});
    // The 2000 bytes form 1000 runs of 63, or 63000 pixels: little more than two of the 30000 rows
    // the header promises.
    hostile.insert(hostile.end(), 2000, 0xFF);
    QImage png_image = solid_image(qRgb(1, 2, 3));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    png_image.save(&buffer, "PNG");
    auto bmp_cut = bmp_of(solid_image(qRgb(9, 9, 9)));
    // Sixty of the 90 bytes leave the headers whole and 6 bytes of the first stored row.
    bmp_cut.resize(60);

    struct bad_file {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const bad_file cases[] = {
        {"pixel data cut off", cut},
        {"24-bit PCX", twenty_four_bit},
        {"header larger than the data", hostile},
        {"a PNG", {png.begin(), png.end()}},
        {"a BMP cut off", bmp_cut},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPCXBitmap bitmap;
        memory_source first(good);
        bitmap.LoadFromStream(first);
        // A copy of its own, so whatever the failed load does to the bitmap's picture cannot
        // change what it is compared with.
        const QImage before = bitmap.image();
        memory_source input(c.bytes);
        // The cases fail for different reasons, so only the common base class is asked for here.
        EXPECT_THROW(bitmap.LoadFromStream(input), std::runtime_error);
        EXPECT_EQ(bitmap.image(), before);
    }
}

// A stream that fails at a given byte, as a file on a failing disk does.
class failing_source : public memory_source {
  public:
    failing_source(std::span<const std::uint8_t> bytes, std::int64_t fail_at)
        : memory_source(bytes), fail_at_(fail_at) {}
    // Judges by the bytes asked for, not by those the data still holds, and gives no partial
    // result. With a limit of 100, a request for 100 bytes at position 0 passes and one for 101
    // throws, leaving the position where it was.
    std::size_t read_some(std::span<std::uint8_t> bytes) override {
        if (position() + static_cast<std::int64_t>(bytes.size()) > fail_at_) {
            throw io_error("Read error: Input/output error");
        }
        return memory_source::read_some(bytes);
    }

  private:
    std::int64_t fail_at_;
};

// A BMP's 54 header bytes only, with the given size and bits per pixel and no compression.
std::vector<std::uint8_t> bmp_header_bytes(std::int32_t width, std::int32_t height, int bits) {
    std::vector<std::uint8_t> bytes(54, 0);
    // Writes the value lowest byte first, as BMP fields are stored: 16385 is 0x4001 and becomes 01
    // 40 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The fields set are the offset of the pixels, the size of the info header, width, height,
    // planes and bits per pixel. The rest stay zero, which for the compression field means none.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // The cast keeps a negative height's two's complement bits, which is how a BMP marks rows
    // stored from the top down.
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = static_cast<std::uint8_t>(bits);
    return bytes;
}

// The sizes are also chosen to upset careless arithmetic. INT32_MIN has no positive counterpart in
// 32 bits, and the low 32 bits of 4 * 2147483647 read as -4, which would slip under a simple upper
// limit. The two cases of 16385 lines exceed 16384 by one, in both row orders.
TEST(pcx_bitmap, refuses_a_bitmap_above_the_largest_picture_from_its_header) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } hostile[] = {
        {"the largest sizes at 32 bits", bmp_header_bytes(0x7fffffff, 0x7fffffff, 32)},
        {"the largest width, the lowest height", bmp_header_bytes(0x7fffffff, INT32_MIN, 24)},
        {"one line more than 16384", bmp_header_bytes(16384, 16385, 8)},
        {"one line more, stored top-down", bmp_header_bytes(16384, -16385, 8)},
        {"narrow and endlessly high", bmp_header_bytes(4, 0x7fffffff, 1)},
    };
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.what);
        memory_source input(c.bytes);
        TPCXBitmap bitmap;
        EXPECT_THROW(bitmap.LoadFromStream(input), image_error);
    }
}

TEST(pcx_bitmap, shows_a_picture_of_the_largest_size) {
    // 16384 × 16384 at 256 colours, each line in runs of 63 and one of 4: Qt's own limit on
    // a picture's memory must let it through.
    const int side = 16384;
    std::vector<std::uint8_t> line;
    // 16384 / 63 gives 260 full runs, 16380 pixels, each written as 0xFF (0xC0 + 63) and the
    // colour index.
    for (int run = 0; run < side / 63; ++run) {
        line.insert(line.end(), {0xFF, 5});
    }
    // The remaining 4 pixels are the run 0xC4 of index 9. side must stay a compile-time constant,
    // or the braces would refuse to narrow the int to a byte.
    line.insert(line.end(), {0xC0 + side % 63, 9});
    auto file = pcx_header({side, side, 8, 1, side});
    // A line packs into 522 bytes, so the file takes about 8.5 MB. The 769 are the palette's
    // marker byte and its 256 * 3 colour bytes.
    file.reserve(file.size() + line.size() * side + 769);
    for (int i = 0; i < side; ++i) {
        file.insert(file.end(), line.begin(), line.end());
    }
    const auto tail = palette_tail(distinct_palette(256));
    file.insert(file.end(), tail.begin(), tail.end());
    memory_source input(file);
    TPCXBitmap bitmap;
    bitmap.LoadFromStream(input);
    ASSERT_EQ(bitmap.image().size(), QSize(side, side));
    // The first pixel has index 5 and the last index 9, whose colours distinct_palette gives as
    // (5, 250, 16) and (9, 246, 28).
    EXPECT_EQ(QColor(bitmap.image().pixel(0, 0)), QColor(5, 250, 16));
    EXPECT_EQ(QColor(bitmap.image().pixel(side - 1, side - 1)), QColor(9, 246, 28));
}

TEST(pcx_bitmap, a_read_error_of_the_stream_passes_on_as_it_was) {
    QImage bigger(40, 40, QImage::Format_RGB32);
    bigger.fill(qRgb(9, 9, 9));
    const auto bmp = bmp_of(bigger);
    const auto pcx = pcx_file({8, 8, 8, 1, 8}, varied(64, 256), distinct_palette(256));
    for (const auto* file : {&bmp, &pcx}) {
        // Byte 100 falls among the pixels of the BMP, past its 54 header bytes, but still inside
        // the 128-byte header of the PCX, so the two fail at different stages.
        failing_source input(*file, 100);
        TPCXBitmap bitmap;
        // Caught by hand because the text is checked too: an error wrapped or reworded on its way
        // would fail here.
        try {
            bitmap.LoadFromStream(input);
            ADD_FAILURE() << "loaded";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), "Read error: Input/output error");
        }
        EXPECT_TRUE(bitmap.image().isNull());
    }
}

TEST(picture_file, chooses_the_reader_by_the_extension) {
    temp_dir dir;
    const auto pcx =
        pcx_file({2, 1, 8, 1, 2}, std::vector<std::uint8_t>{7, 8}, distinct_palette(256));
    const auto bmp = bmp_of(solid_image(qRgb(50, 60, 70)));
    struct choice {
        const char* name;
        const std::vector<std::uint8_t>* bytes;
        bool loads;
    };
    const choice cases[] = {
        {"map.pcx", &pcx, true},  {"MAP.PCX", &pcx, true}, {"map.bmp", &bmp, true},
        {"map.Bmp", &bmp, true},  {"bmp.pcx", &bmp, true}, {"pcx.bmp", &pcx, false},
        {"map.png", &bmp, false}, {"map", &bmp, false},
    };
    // The extension picks the reader in either case of letters, then the content must suit it. The
    // PCX reader also takes BMP bytes, the .bmp one refuses PCX bytes, and good BMP bytes do not
    // help a name with another extension or none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, *c.bytes);
        if (c.loads) {
            EXPECT_FALSE(LoadPictureFromFile(path).isNull());
        } else {
            EXPECT_THROW(LoadPictureFromFile(path), image_error);
        }
    }
    EXPECT_THROW(LoadPictureFromFile(dir.path("missing.bmp")), io_error);
    // A directory is refused before anything is read.
    std::filesystem::create_directory(dir.path("folder.bmp"));
    EXPECT_THROW(LoadPictureFromFile(dir.path("folder.bmp")), io_error);
}

TEST(picture_file, a_file_larger_than_one_read_loads_whole) {
    // The map pictures are hundreds of kilobytes: every row must arrive, the last read too.
    temp_dir dir;
    QImage source(473, 405, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            source.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    const auto bmp = bmp_of(source);
    // Rows of 473 * 3 = 1419 bytes are padded to 1420, so the BMP has 54 + 405 * 1420 = 575154
    // bytes, which is no multiple of 65536.
    ASSERT_GT(bmp.size(), 4u * 65536);
    const std::string pcx_path = dir.write(
        "map.pcx",
        pcx_file({473, 405, 8, 1}, varied(std::size_t{473} * 405, 256), distinct_palette(256)));
    for (const std::string& name : {std::string("map.bmp"), std::string("bitmap named.pcx")}) {
        SCOPED_TRACE(name);
        const QImage loaded = LoadPictureFromFile(dir.write(name, bmp));
        ASSERT_EQ(loaded.size(), source.size());
        // QImage compares the format as well as the pixels, so the loaded picture is first brought
        // to the source's format.
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), source);
    }
    expect_pixels(LoadPictureFromFile(pcx_path), 473, 405, varied(std::size_t{473} * 405, 256),
                  distinct_palette(256));
}

}  // namespace
