/*
 * Checks that a bitmap read in bands and reduced on the way gives the same picture as Qt's reading
 * of the whole file reduced afterwards. Most tests build a file in memory from a bitmap_form and
 * pixel_word, then read its header, which read_bitmap_in_bands needs, and the pixels from the same
 * stream. Two byte sources of their own cover what such a file cannot: a picture too large to
 * build, and a read that fails partway.
 */
#include "draw/bitmap_bands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "draw/bitmap.h"
#include "draw/map_strips.h"
#include "draw/picture_reduction.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "support/image_difference.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as bitmap files store numbers: 0x1234 in two bytes becomes 0x34,
// 0x12. Bytes above the count are dropped, which is how a pixel word is cut to 24 or 16 bits. The
// range must already lie inside the file, as nothing is checked here.
void put(bytes& file, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The forms a true-colour bitmap comes in.
struct bitmap_form {
    const char* what = "";
    int bits = 24;
    int info_size = 40;
    // 0 means plain pixels and 3 means that bit masks say where each colour lies.
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks = {};  // red, green, blue (and alpha) after 40 bytes
    bool top_down = false;
};

// A smooth gradient with fine noise, as a photograph of a map has, in every bit of each pixel.
std::uint32_t pixel_word(int x, int y, int width, int height) {
    // The remainder scatters values from 0 to 250, so neighbouring pixels differ and a row or
    // column read from the wrong place shows up.
    const auto noise = static_cast<std::uint32_t>((x * 7919 + y * 104729) % 251);
    // Each colour must stay within its byte or it would spill into the next. Red reaches at most
    // 179 + 59 + 7 = 245, green never falls below 255 - 119 - 99 = 37, and blue ends at 99 + 60 =
    // 159.
    const auto red = static_cast<std::uint32_t>(x * 180 / width + y * 60 / height) + noise % 8;
    const auto green = 255 - static_cast<std::uint32_t>(x * 120 / width + y * 100 / height);
    const auto blue = static_cast<std::uint32_t>((x + y) * 100 / (width + height) + 60);
    return (noise << 24) | (red << 16) | (green << 8) | blue;
}

// The bitmap of the form, its pixels from pixel_word: the low bits of a word for 16 bits.
bytes bitmap_of(const bitmap_form& form, int width, int height) {
    // Only the 40-byte header has its masks after it, 12 bytes for three colours; the longer
    // headers hold them inside. Pixels thus start at 14 + 40 + 12 = 66 in the first case and at 14
    // + 124 = 138 with a V5 header.
    const std::size_t masks = form.info_size == 40 && form.compression == 3 ? 12 : 0;
    const std::size_t offset = 14 + static_cast<std::size_t>(form.info_size) + masks;
    // Rows are padded to a multiple of 4 bytes. At 37 pixels of 24 bits, 888 + 31 = 919 bits make
    // 28 whole words, so 112 bytes hold 111 bytes of pixels.
    const std::size_t row = static_cast<std::size_t>((width * form.bits + 31) / 32 * 4);
    bytes file(offset + row * static_cast<std::size_t>(height), 0);
    file[0] = 'B';
    file[1] = 'M';
    put(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    put(file, 10, static_cast<std::uint32_t>(offset), 4);
    put(file, 14, static_cast<std::uint32_t>(form.info_size), 4);
    put(file, 18, static_cast<std::uint32_t>(width), 4);
    // A negative height marks a file whose first row is the top one.
    put(file, 22, static_cast<std::uint32_t>(form.top_down ? -height : height), 4);
    put(file, 26, 1, 2);
    put(file, 28, static_cast<std::uint32_t>(form.bits), 2);
    put(file, 30, form.compression, 4);
    for (std::size_t i = 0; i < form.masks.size(); ++i) {
        // 54 is the end of the 40-byte header, and the masks sit at that same offset in the longer
        // headers too.
        put(file, 54 + 4 * i, form.masks[i], 4);
    }
    const int bytes_per_pixel = form.bits / 8;
    for (int y = 0; y < height; ++y) {
        // A bottom-up file begins with the last row: of 23 rows, picture row 0 goes to file row
        // 22.
        const int file_row = form.top_down ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            put(file,
                offset + static_cast<std::size_t>(file_row) * row +
                    static_cast<std::size_t>(x * bytes_per_pixel),
                pixel_word(x, y, width, height), bytes_per_pixel);
        }
    }
    return file;
}

// Qt's reading of the whole file, then reduced by the blocks: what the bands must give.
QImage whole_then_reduced(const bytes& file, QSize factors) {
    const QImage whole = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    EXPECT_FALSE(whole.isNull());
    // Converted before reducing, so that an alpha channel takes no part and the result can be
    // compared in one pixel format.
    return reduced_by_blocks(whole.convertToFormat(QImage::Format_RGB32), factors);
}

const std::vector<bitmap_form>& forms() {
    // Built once and kept, so the reference handed out stays valid.
    static const std::vector<bitmap_form> all = {
        {.what = "24 bits, bottom-up"},
        {.what = "24 bits, top-down", .top_down = true},
        {.what = "32 bits", .bits = 32},
        {.what = "32 bits, blue and red swapped by bit fields",
         .bits = 32,
         .compression = 3,
         .masks = {0xFF, 0xFF00, 0xFF0000}},
        {.what = "32 bits with an alpha mask in a V5 header",
         .bits = 32,
         .info_size = 124,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {.what = "16 bits, 5 of each colour", .bits = 16},
        {.what = "16 bits, 5, 6 and 5 by bit fields in a V4 header",
         .bits = 16,
         .info_size = 108,
         .compression = 3,
         .masks = {0xF800, 0x7E0, 0x1F}},
    };
    return all;
}

TEST(bitmap_bands, give_what_qt_reads_of_the_whole_file_reduced_by_the_same_blocks) {
    // An odd width pads every row; a height that is no multiple of the blocks leaves a smaller
    // block row at the bottom.
    for (const bitmap_form& form : forms()) {
        const bytes file = bitmap_of(form, 37, 23);
        // Neither 37 nor 23 divides by 2 or 3, so blocks are cut short at both edges. Blocks of
        // one pixel test the band reading without any reduction.
        for (const QSize factors : {QSize(2, 2), QSize(3, 3), QSize(1, 1)}) {
            // A new stream for each block size, since the reads before have moved the position.
            memory_source stream(file);
            const auto header = read_bmp_header(stream);
            ASSERT_TRUE(header.has_value()) << form.what;
            const QImage banded = read_bitmap_in_bands(stream, *header, factors);
            EXPECT_EQ(banded, whole_then_reduced(file, factors))
                << form.what << ", blocks of " << factors.width();
        }
    }
}

TEST(bitmap_bands, a_picture_of_many_bands_is_read_whole_from_either_end) {
    // Some 4.3 million pixels: more than one band, the last one short.
    for (const bool top_down : {false, true}) {
        const bitmap_form form{.what = "24 bits", .top_down = top_down};
        // 2101 is 3 * 700 + 1, so the last row of blocks is made from a single row of pixels.
        const bytes file = bitmap_of(form, 2050, 2101);
        memory_source stream(file);
        const auto header = read_bmp_header(stream);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(read_bitmap_in_bands(stream, *header, QSize(3, 3)),
                  whole_then_reduced(file, QSize(3, 3)))
            << (top_down ? "top-down" : "bottom-up");
    }
}

TEST(bitmap_bands, only_a_true_colour_picture_above_the_pixels_is_read_in_bands) {
    const auto header_of = [](const bytes& file) {
        memory_source stream(file);
        return *read_bmp_header(stream);
    };
    const bmp_header plain = header_of(bitmap_of({.what = "24 bits"}, 10, 10));
    // The picture has 100 pixels. A limit of 99 is exceeded and one of 100 is not, so a picture of
    // exactly the limit is still read whole.
    EXPECT_TRUE(reads_in_bands(plain, 99));
    EXPECT_FALSE(reads_in_bands(plain, 100)) << "no more pixels than it may hold";
    // Each header below differs from the plain one in a single field, so a refusal can only come
    // from that field.
    bmp_header eight_bits = plain;
    eight_bits.bits_per_pixel = 8;
    EXPECT_FALSE(reads_in_bands(eight_bits, 99)) << "held at a byte a pixel";
    bmp_header compressed = plain;
    compressed.compression = 4;  // a JPEG inside
    EXPECT_FALSE(reads_in_bands(compressed, 99));
    bmp_header far_rows = plain;
    far_rows.pixel_offset = std::int64_t{1} << 20;
    EXPECT_FALSE(reads_in_bands(far_rows, 99)) << "headers no real bitmap has";

    // Halving 16384 by 16384 gives 8192 by 8192, which is exactly 64 Mi pixels and just fits; the
    // next line shows that this size needs no reduction.
    EXPECT_EQ(held_reduction(QSize(16384, 16384), largest_true_colour_pixels), QSize(2, 2));
    EXPECT_EQ(held_reduction(QSize(8192, 8192), largest_true_colour_pixels), QSize(1, 1));
    EXPECT_EQ(held_reduction(QSize(16384, 4097), largest_true_colour_pixels), QSize(2, 2));
    // Halving gives 5 by 5, and 25 pixels are one too many for 24, so blocks of 3 are needed.
    EXPECT_EQ(held_reduction(QSize(10, 10), 24), QSize(3, 3));
}

// The map area shows a picture held reduced as it shows the whole picture, to a step or two of
// each colour: the reduction when it is read is one more average of its blocks.
TEST(bitmap_bands, a_picture_held_reduced_is_shown_as_the_whole_one) {
    const bytes file = bitmap_of({.what = "24 bits"}, 3000, 2500);
    memory_source stream(file);
    const auto header = read_bmp_header(stream);
    ASSERT_TRUE(header.has_value());
    // 3000 by 2500 is 7.5 million pixels; halved each way it is 1,875,000, below the limit of 2
    // million.
    const QSize factors = held_reduction(QSize(3000, 2500), 2'000'000);
    ASSERT_EQ(factors, QSize(2, 2));
    const QImage held = read_bitmap_in_bands(stream, *header, factors);
    const QImage whole = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    // Both areas are smaller than the held 1500 by 1250, so the held picture is still scaled down
    // and never enlarged.
    for (const QSize area : {QSize(473, 405), QSize(946, 810)}) {
        const QImage shown = stretched_map_picture(held, area);
        ASSERT_EQ(shown.size(), area);
        EXPECT_LE(largest_difference(shown, stretched_map_picture(whole, area)), 3) << area.width();
    }
}

// A bitmap made as it is read: the header, then pixels of a few colours, never in memory.
class generated_bitmap : public byte_source {
  public:
    generated_bitmap(int width, int height) : width_(width), height_(height) {
        head_.assign(54, 0);
        head_[0] = 'B';
        head_[1] = 'M';
        // The pixels begin right after the two headers. Fields not written here stay zero, among
        // them the compression, which makes the pixels plain.
        put(head_, 10, 54, 4);
        put(head_, 14, 40, 4);
        put(head_, 18, static_cast<std::uint32_t>(width), 4);
        put(head_, 22, static_cast<std::uint32_t>(height), 4);
        put(head_, 26, 1, 2);
        put(head_, 28, 24, 2);
    }
    std::int64_t position() override { return position_; }
    void seek(std::int64_t position) override { position_ = position; }
    // At 16384 by 4097 this comes to some 201 million bytes, none of them stored; row() is 64 bits
    // wide, so the product is too.
    std::int64_t size() override { return 54 + row() * height_; }
    std::size_t read_some(std::span<std::uint8_t> out) override {
        // The clamp gives a short count near the end and zero, not a negative number, when the
        // position lies beyond it.
        const auto count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(size() - position_, 0, static_cast<std::int64_t>(out.size())));
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t at = position_ + static_cast<std::int64_t>(i);
            // Each byte follows from its position alone, so a read may start anywhere and may run
            // from the header into the pixels.
            out[i] = at < 54 ? head_[static_cast<std::size_t>(at)] : byte_at(at - 54);
        }
        position_ += static_cast<std::int64_t>(count);
        return count;
    }
    const std::string& name() const override { return name_; }

  private:
    // Three bytes a pixel, rounded up to a multiple of 4 as the format asks.
    std::int64_t row() const { return (std::int64_t{width_} * 3 + 3) / 4 * 4; }
    // The left half blue-green (10, 200, 30), the right half red-ish (250, 40, 90).
    std::uint8_t byte_at(std::int64_t at) const {
        const std::int64_t x = (at % row()) / 3;
        const auto colour = static_cast<std::size_t>((at % row()) % 3);
        // Bitmaps store blue first, then green and red, so these are the colours named above in
        // reverse order.
        static constexpr std::uint8_t left[] = {30, 200, 10};
        static constexpr std::uint8_t right[] = {90, 40, 250};
        return x < width_ / 2 ? left[colour] : right[colour];
    }

    int width_;
    int height_;
    bytes head_;
    std::int64_t position_ = 0;
    std::string name_ = "generated";
};

TEST(bitmap_bands, a_true_colour_picture_above_the_largest_is_held_reduced) {
    // One row more than 64 Mi pixels hold: halved each way.
    generated_bitmap stream(16384, 4097);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    // 4097 rows in blocks of two leave one over, which still gets a row of its own: 2049, not
    // 2048.
    ASSERT_EQ(bitmap.image().size(), QSize(8192, 2049));
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGB32);
    // The colours change at column 8192, an even number, so no block mixes them and the averages
    // stay exact.
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(bitmap.image().pixel(8191, 2048), qRgb(250, 40, 90));
}

// A stream that fails after some bytes: the load ends with the stream's error, and the bitmap
// keeps what it had.
class failing_after : public byte_source {
  public:
    // Keeps a reference to the file, not a copy, so the bytes must outlive this source.
    failing_after(const bytes& file, std::int64_t good) : file_(file), good_(good) {}
    std::int64_t position() override { return position_; }
    void seek(std::int64_t position) override { position_ = position; }
    std::int64_t size() override { return static_cast<std::int64_t>(file_.size()); }
    std::size_t read_some(std::span<std::uint8_t> out) override {
        // A request that would end past the good bytes fails as a whole, even if it starts among
        // them. The position stays where it was.
        if (position_ + static_cast<std::int64_t>(out.size()) > good_) {
            throw io_error("Read error: Input/output error");
        }
        // A fresh source over the same bytes does the copying and the cut at the end; only the
        // position is kept here.
        memory_source rest(file_);
        rest.seek(position_);
        const std::size_t count = rest.read_some(out);
        position_ += static_cast<std::int64_t>(count);
        return count;
    }
    const std::string& name() const override { return name_; }

  private:
    const bytes& file_;
    std::int64_t good_;
    std::int64_t position_ = 0;
    std::string name_ = "failing";
};

TEST(bitmap_bands, a_failed_read_passes_on_as_it_was) {
    const bytes file = bitmap_of({.what = "32 bits", .bits = 32}, 40, 40);
    // The file has 54 + 40 * 40 * 4 = 6454 bytes, so the header can be read and the failure falls
    // among the pixels.
    failing_after stream(file, 3000);
    const auto header = read_bmp_header(stream);
    ASSERT_TRUE(header.has_value());
    // The stream's own error type must reach the caller, not a null picture or another error in
    // its place.
    EXPECT_THROW(read_bitmap_in_bands(stream, *header, QSize(2, 2)), io_error);
}

}  // namespace
