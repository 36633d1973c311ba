#include "lib/picture/pcx_decoder.h"

#include <gtest/gtest.h>

#include <numeric>

#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "support/pcx_samples.h"

namespace {

std::vector<std::uint8_t> convert(const std::vector<std::uint8_t>& file) {
    memory_source input(file);
    auto bmp = ConvertToBMP(input);
    if (!bmp) {
        ADD_FAILURE() << "not converted";
        return {};
    }
    return {bmp->bytes().begin(), bmp->bytes().end()};
}

// Colour indices 0, 1, 2, ... wrapping at the given count.
std::vector<std::uint8_t> counting(std::size_t size, int colours) {
    std::vector<std::uint8_t> indices(size);
    for (std::size_t i = 0; i < size; ++i) {
        indices[i] = static_cast<std::uint8_t>(i * 7 % static_cast<std::size_t>(colours));
    }
    return indices;
}

std::vector<std::uint8_t> grey_palette() {
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < 768; ++i) {
        palette[i] = static_cast<std::uint8_t>(i / 3);
    }
    return palette;
}

// A header followed by hand-made encoded bytes.
std::vector<std::uint8_t> with_data(const pcx_layout& layout, std::vector<std::uint8_t> data) {
    auto file = pcx_header(layout);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

struct bmp_figures {
    const char* name;
    pcx_layout layout;
    std::uint32_t file_size;
    std::uint32_t pixel_offset;
    std::uint32_t image_size;
    std::uint32_t colours_used;
    int bits;
    std::size_t row_bytes;
};

TEST(pcx_conversion, gives_the_bmp_figures_of_each_kind) {
    const bmp_figures cases[] = {
        {"256 colours 100 x 50", {100, 50, 8, 1, 100}, 6078, 1078, 5000, 256, 8, 100},
        {"256 colours 101 wide, 102 per line",
         {101, 3, 8, 1, 102},
         1078 + 312,
         1078,
         312,
         256,
         8,
         104},
        {"16 colours 16 x 2", {16, 2, 1, 4, 2}, 134, 118, 16, 0, 4, 8},
        // 14 bytes per plane hold 112 pixels; the BMP's own rows hold 100 in 52 bytes.
        {"16 colours 100 wide", {100, 3, 1, 4, 14}, 118 + 156, 118, 156, 0, 4, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto indices = counting(static_cast<std::size_t>(c.layout.width * c.layout.height),
                                      c.bits == 8 ? 256 : 16);
        const auto bytes = convert(pcx_file(c.layout, indices, grey_palette()));
        const auto bmp = read_bmp(bytes);
        EXPECT_EQ(bmp.file_size, c.file_size);
        EXPECT_EQ(bmp.pixel_offset, c.pixel_offset);
        EXPECT_EQ(bmp.image_size, c.image_size);
        EXPECT_EQ(bmp.colours_used, c.colours_used);
        EXPECT_EQ(bmp.bits, c.bits);
        EXPECT_EQ(bmp.planes, 1);
        EXPECT_EQ(bmp.compression, 0u);
        EXPECT_EQ(bmp.width, c.layout.width);
        EXPECT_EQ(bmp.height, c.layout.height);
        EXPECT_EQ(bmp.row_bytes, c.row_bytes);
        EXPECT_EQ(bmp.image_size, bmp.row_bytes * static_cast<std::size_t>(bmp.height));
        EXPECT_EQ(bmp.indices, indices);
    }
}

TEST(pcx_conversion, keeps_the_decoded_tail_of_a_line_beyond_the_pixels) {
    // 101 pixels, 102 bytes per line: the 102nd byte lands in the row's padding.
    pcx_layout layout{101, 2, 8, 1, 102};
    std::vector<std::uint8_t> data;
    for (int line = 0; line < 2; ++line) {
        std::vector<std::uint8_t> decoded(102, static_cast<std::uint8_t>(line + 1));
        decoded[101] = static_cast<std::uint8_t>(0x50 + line);
        const auto encoded = encode_line(decoded);
        data.insert(data.end(), encoded.begin(), encoded.end());
    }
    const auto bytes = convert(with_data(layout, data));
    ASSERT_EQ(bytes.size(), 1078u + 2 * 104);
    EXPECT_EQ(bytes[1078 + 104 + 101], 0x50);  // first line, last row
    EXPECT_EQ(bytes[1078 + 101], 0x51);
}

TEST(pcx_conversion, stores_the_first_line_as_the_last_row) {
    const std::vector<std::uint8_t> indices{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const auto bytes = convert(pcx_file({4, 3, 8, 1, 4}, indices, grey_palette()));
    ASSERT_EQ(bytes.size(), 1078u + 12);
    const std::vector<std::uint8_t> rows(bytes.begin() + 1078, bytes.end());
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(pcx_conversion, decodes_runs_as_the_encoding_says) {
    struct run_case {
        const char* name;
        std::vector<std::uint8_t> data;  // two lines of four pixels
        std::vector<std::uint8_t> top_down;
    };
    const run_case cases[] = {
        {"a count of zero consumes its value and adds nothing",
         {0xC0, 0x55, 1, 2, 3, 4, 0xC4, 9},
         {1, 2, 3, 4, 9, 9, 9, 9}},
        {"a run beyond the line's end is dropped there",
         {1, 0xC6, 7, 2, 3, 4, 5},
         {1, 7, 7, 7, 2, 3, 4, 5}},
        {"a run of the longest count past the line's end",
         {0xFF, 0xC8, 0xC1, 0xD0, 0xC3, 6, 5},
         {0xC8, 0xC8, 0xC8, 0xC8, 0xD0, 6, 6, 6}},
        {"a literal may be any byte below 192",
         {191, 0, 190, 1, 0xC1, 192, 0xC1, 255, 0xC2, 191},
         {191, 0, 190, 1, 192, 255, 191, 191}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = convert(with_data({4, 2, 8, 1, 4}, c.data));
        ASSERT_EQ(bytes.size(), 1078u + 8);
        const std::vector<std::uint8_t> bottom_up(bytes.begin() + 1078, bytes.end());
        std::vector<std::uint8_t> expected(c.top_down.begin() + 4, c.top_down.end());
        expected.insert(expected.end(), c.top_down.begin(), c.top_down.begin() + 4);
        EXPECT_EQ(bottom_up, expected);
    }
}

TEST(pcx_conversion, takes_a_run_value_from_the_next_block) {
    // The count byte lies at index 1023 of the first 1024-byte block of pixel data.
    const int width = 1023 + 5 + 2;
    std::vector<std::uint8_t> data(1023);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i % 192);
    }
    data.push_back(0xC5);
    data.push_back(0x77);
    data.push_back(1);
    data.push_back(2);
    const auto bytes = convert(with_data({width, 1, 8, 1, width}, data));
    ASSERT_EQ(bytes.size(), 1078u + 1032);
    const std::vector<std::uint8_t> row(bytes.begin() + 1078, bytes.begin() + 1078 + width);
    std::vector<std::uint8_t> expected(data.begin(), data.begin() + 1023);
    expected.insert(expected.end(), {0x77, 0x77, 0x77, 0x77, 0x77, 1, 2});
    EXPECT_EQ(row, expected);
}

TEST(pcx_conversion, continues_each_line_where_the_last_stopped_across_blocks) {
    // A picture whose encoded data spans several blocks, with lines and runs crossing the
    // block boundaries at every offset.
    const pcx_layout layout{37, 150, 8, 1, 38};
    std::vector<std::uint8_t> indices(std::size_t{37} * 150);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>((i / 5 % 3 == 0) ? 200 + i % 50 : i % 190);
    }
    const auto file = pcx_file(layout, indices, grey_palette());
    ASSERT_GT(file.size(), 128u + 3 * 1024 + 769);
    EXPECT_EQ(read_bmp(convert(file)).indices, indices);
}

TEST(pcx_conversion, turns_planes_into_pixels_by_the_table) {
    std::uint8_t packed[4];
    const std::uint8_t first[4] = {128, 0, 0, 0};
    TDecoder16::PlanesToPixels(first, 1, packed, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(packed, packed + 4),
              (std::vector<std::uint8_t>{16, 0, 0, 0}));
    const std::uint8_t last[4] = {0, 0, 0, 1};
    TDecoder16::PlanesToPixels(last, 1, packed, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(packed, packed + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 8}));

    // Every byte value in every plane: pixel n takes bit 7 - n of plane i as bit i of its index.
    for (int plane = 0; plane < 4; ++plane) {
        for (int value = 0; value < 256; ++value) {
            std::uint8_t planar[4] = {0x5A, 0xFF, 0x00, 0x81};
            planar[plane] = static_cast<std::uint8_t>(value);
            TDecoder16::PlanesToPixels(planar, 1, packed, 1);
            for (int n = 0; n < 8; ++n) {
                int index = 0;
                for (int i = 0; i < 4; ++i) {
                    index |= ((planar[i] >> (7 - n)) & 1) << i;
                }
                const int nibble = n % 2 == 0 ? packed[n / 2] >> 4 : packed[n / 2] & 15;
                ASSERT_EQ(nibble, index)
                    << "plane " << plane << " value " << value << " pixel " << n;
            }
        }
    }
}

TEST(pcx_conversion, reads_planes_at_their_line_offsets) {
    // Three plane bytes per line: plane i of byte j lies at i * 3 + j.
    const std::uint8_t planar[12] = {0x80, 0, 0x01, 0, 0x80, 0, 0, 0, 0x80, 0x80, 0, 0};
    std::uint8_t packed[12];
    TDecoder16::PlanesToPixels(planar, 3, packed, 3);
    EXPECT_EQ(packed[0] >> 4, 1 + 8);
    EXPECT_EQ(packed[3], 0);
    EXPECT_EQ(packed[4] >> 4, 2);
    EXPECT_EQ(packed[8] >> 4, 4);
    EXPECT_EQ(packed[11] & 15, 1);
}

TEST(pcx_conversion, takes_the_palettes_from_their_places) {
    std::vector<std::uint8_t> rgb(768);
    std::iota(rgb.begin(), rgb.end(), 0);
    const auto with_marker =
        read_bmp(convert(pcx_file({2, 1, 8, 1, 2}, std::vector<std::uint8_t>{255, 1}, rgb)));
    EXPECT_EQ(with_marker.rgb(), (std::vector<std::uint8_t>{0xFD, 0xFE, 0xFF, 3, 4, 5}));
    EXPECT_EQ(with_marker.palette[3], 0);

    // Without the marker the palette is all black.
    auto file = pcx_file({2, 1, 8, 1, 2}, std::vector<std::uint8_t>{255, 1}, rgb);
    file[file.size() - 769] = 11;
    const auto without_marker = read_bmp(convert(file));
    EXPECT_EQ(without_marker.palette, std::vector<std::uint8_t>(1024, 0));
    EXPECT_EQ(without_marker.indices, (std::vector<std::uint8_t>{255, 1}));

    // 16 colours: the palette in the header.
    std::vector<std::uint8_t> sixteen(48);
    std::iota(sixteen.begin(), sixteen.end(), 100);
    const auto header_palette =
        read_bmp(convert(pcx_file({3, 1, 1, 4}, std::vector<std::uint8_t>{0, 15, 1}, sixteen)));
    EXPECT_EQ(header_palette.palette.size(), 64u);
    EXPECT_EQ(header_palette.rgb(),
              (std::vector<std::uint8_t>{100, 101, 102, 145, 146, 147, 103, 104, 105}));
}

TEST(pcx_conversion, a_short_file_reads_a_palette_only_when_it_can_hold_one) {
    // Smaller than a palette tail: nothing to read, all black.
    const auto bytes = convert(with_data({2, 1, 8, 1, 2}, {0xC2, 7}));
    const auto bmp = read_bmp(bytes);
    EXPECT_EQ(bmp.palette, std::vector<std::uint8_t>(1024, 0));
    EXPECT_EQ(bmp.indices, (std::vector<std::uint8_t>{7, 7}));
}

TEST(pcx_conversion, gives_nothing_for_other_streams) {
    auto twenty_four_bit = pcx_header({4, 1, 8, 3, 4});
    twenty_four_bit.insert(twenty_four_bit.end(), {0xCC, 1});
    auto monochrome = pcx_header({8, 1, 1, 1, 2});
    monochrome.insert(monochrome.end(), {0xC2, 0});
    auto not_pcx = pcx_file({2, 1, 8, 1, 2}, std::vector<std::uint8_t>{1, 2});
    not_pcx[0] = 'B';
    const std::vector<std::uint8_t> cases[] = {twenty_four_bit, monochrome, not_pcx, {}, {10}};
    for (const auto& file : cases) {
        memory_source input(file);
        TPCXHeader header;
        EXPECT_FALSE(ConvertToBMP(input, header).has_value());
    }
}

TEST(pcx_conversion, fails_on_every_cut_of_the_pixel_data) {
    for (const bool sixteen : {false, true}) {
        const pcx_layout layout = sixteen ? pcx_layout{21, 9, 1, 4} : pcx_layout{21, 9, 8, 1};
        auto file = pcx_file(layout, counting(std::size_t{21} * 9, sixteen ? 16 : 256));
        for (std::size_t size = 0; size < file.size(); ++size) {
            const std::vector<std::uint8_t> cut(file.begin(),
                                                file.begin() + static_cast<long>(size));
            memory_source input(cut);
            TPCXHeader header;
            try {
                const auto bmp = ConvertToBMP(input, header);
                // Too short for a header: handed on as not a PCX.
                EXPECT_FALSE(bmp.has_value()) << "cut at " << size;
                EXPECT_LT(size, 68u);
            } catch (const io_error&) {
                EXPECT_GT(size, 128u);
            } catch (const image_error&) {
                // Refused at once: too short for any picture of that size, whose nine lines
                // need two encoded bytes each at the least.
                EXPECT_LT(size, 128u + 9 * 2);
            }
        }
    }
}

TEST(pcx_conversion, never_reads_stale_bytes_of_the_last_block) {
    // 1030 encoded bytes: the second fill brings 6 valid bytes. The line asks for more; the
    // rest of the buffer still holds the first block's bytes, which must not be decoded.
    std::vector<std::uint8_t> data(1030, 1);
    const int width = 1200;
    const auto file = with_data({width, 1, 8, 1, width}, data);
    memory_source input(file);
    TPCXHeader header;
    EXPECT_THROW(ConvertToBMP(input, header), io_error);
}

TEST(pcx_conversion, refuses_hostile_headers_before_allocating) {
    struct hostile {
        const char* name;
        pcx_layout layout;
    };
    const hostile cases[] = {
        {"no width", {0, 4, 8, 1, 4}},
        {"negative width", {-5, 4, 8, 1, 4}},
        {"no height", {4, 0, 8, 1, 4}},
        {"negative height", {4, -3, 1, 4, 4}},
        {"no bytes per line", {4, 4, 8, 1, 0}},
        {"negative bytes per line", {4, 4, 1, 4, -2}},
        {"lines shorter than the width", {100, 4, 8, 1, 99}},
        {"planes shorter than the width", {100, 4, 1, 4, 12}},
        {"most of the coordinate range", {65536, 65536, 8, 1, 32767, -32768, -32768}},
        {"16 colours over the coordinate range", {65536, 65536, 1, 4, 32767, -32768, -32768}},
        {"more pixels than the data could hold", {4000, 4000, 8, 1, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A few hundred bytes of densest runs: far too few for the larger pictures.
        std::vector<std::uint8_t> data;
        for (int i = 0; i < 400; ++i) {
            data.insert(data.end(), {0xFF, 3});
        }
        const auto file = with_data(c.layout, data);
        memory_source input(file);
        TPCXHeader header;
        EXPECT_THROW(ConvertToBMP(input, header), image_error);
    }
}

TEST(pcx_conversion, accepts_a_picture_coded_in_the_densest_runs) {
    // Each line of 63 × 64 bytes is 64 runs of 63: one encoded byte for every 31.5 decoded.
    const int width = 63 * 64;
    std::vector<std::uint8_t> data;
    for (int line = 0; line < 64; ++line) {
        for (int run = 0; run < 64; ++run) {
            data.insert(data.end(), {0xFF, static_cast<std::uint8_t>(line)});
        }
    }
    const auto bmp = read_bmp(convert(with_data({width, 64, 8, 1, width}, data)));
    EXPECT_EQ(bmp.indices.front(), 0);
    EXPECT_EQ(bmp.indices.back(), 63);
}

// Lines coded as densely as the encoding allows: runs of 63, and a literal or a shorter run
// for the rest of each line.
std::vector<std::uint8_t> densest_lines(int line_bytes, int lines) {
    std::vector<std::uint8_t> line;
    int left = line_bytes;
    for (; left >= 63; left -= 63) {
        line.insert(line.end(), {0xFF, 7});
    }
    if (left == 1) {
        line.push_back(7);
    } else if (left > 1) {
        line.insert(line.end(), {static_cast<std::uint8_t>(0xC0 + left), 7});
    }
    std::vector<std::uint8_t> data;
    for (int i = 0; i < lines; ++i) {
        data.insert(data.end(), line.begin(), line.end());
    }
    return data;
}

TEST(pcx_conversion, refuses_from_the_header_what_its_data_could_not_encode) {
    // The densest coding of each picture converts; one encoded byte less could not hold it,
    // and is refused before the picture is allocated and decoded. A run's excess beyond a
    // line's end is dropped, so every line needs codes of its own.
    const struct {
        const char* what;
        pcx_layout layout;
        int line_bytes;  // decoded per line: all planes
    } pictures[] = {
        {"lines of whole runs", {63 * 64, 64, 8, 1, 63 * 64}, 63 * 64},
        {"a literal after the runs", {64, 40, 8, 1, 64}, 64},
        {"a short run after the runs", {65, 40, 8, 1, 66}, 66},
        {"one byte per line", {1, 300, 8, 1, 1}, 1},
        {"sixteen colours, four planes decoded together", {120, 30, 1, 4, 16}, 64},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.what);
        auto data = densest_lines(picture.line_bytes, picture.layout.height);
        const auto whole_file = with_data(picture.layout, data);
        memory_source whole_input(whole_file);
        EXPECT_TRUE(ConvertToBMP(whole_input).has_value());
        data.pop_back();
        const auto short_file = with_data(picture.layout, data);
        memory_source short_input(short_file);
        EXPECT_THROW(ConvertToBMP(short_input), image_error);
    }
}

TEST(pcx_conversion, refuses_a_picture_above_the_largest_from_its_header) {
    // Data enough for each picture, so only its size refuses it.
    const struct {
        const char* what;
        pcx_layout layout;
        int line_bytes;
    } pictures[] = {
        {"one line more than 16384", {16384, 16385, 8, 1, 16384}, 16384},
        {"one column more than 16384", {16385, 16384, 8, 1, 16386}, 16386},
        {"more pixels, in wider lines", {32767, 8194, 8, 1, 32767}, 32767},
        {"sixteen colours", {16384, 16385, 1, 4, 2048}, 8192},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.what);
        const auto file =
            with_data(picture.layout, densest_lines(picture.line_bytes, picture.layout.height));
        memory_source input(file);
        EXPECT_THROW(ConvertToBMP(input), image_error);
    }
}

TEST(pcx_conversion, each_decoder_checks_the_lines_by_its_own_kind) {
    // A header of no kind at all (no bits per pixel) handed straight to the decoders: each
    // takes the line length as its own kind reads it instead of dividing by the header's bits.
    auto header_bytes = pcx_header({8, 1, 8, 1, 8});
    header_bytes[3] = 0;
    header_bytes.insert(header_bytes.end(), {0xC8, 5});
    std::array<std::uint8_t, TPCXHeader::Size> first{};
    std::copy_n(header_bytes.begin(), first.size(), first.begin());
    const TPCXHeader header = TPCXHeader::FromBytes(first);
    {
        memory_source input(header_bytes);
        memory_stream output;
        TDecoder256 decoder;
        EXPECT_EQ(decoder.Convert(input, header, output), 1);
        EXPECT_EQ(output.size(), 1078u + 8);
        EXPECT_EQ(output.data()[1078], 5);
    }
    {
        // Eight bytes per plane hold 64 pixels: wide enough for 8; the four planes need 32
        // decoded bytes, which the two encoded bytes do not give.
        memory_source input(header_bytes);
        memory_stream output;
        TDecoder16 decoder;
        EXPECT_THROW(decoder.Convert(input, header, output), io_error);
    }
}

TEST(pcx_conversion, reads_a_header_at_a_non_zero_origin) {
    pcx_layout layout{5, 3, 8, 1, 6, -7, 300};
    const auto indices = counting(15, 256);
    const auto bmp = read_bmp(convert(pcx_file(layout, indices, grey_palette())));
    EXPECT_EQ(bmp.width, 5);
    EXPECT_EQ(bmp.height, 3);
    EXPECT_EQ(bmp.indices, indices);
}

}  // namespace
