#include "lib/io/byte_source.h"

#include <gtest/gtest.h>

#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"
#include "lib/picture/pcx_decoder.h"
#include "support/pcx_samples.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint8_t> numbered(std::size_t size) {
    return patterned_bytes(size, 131);
}

TEST(file_source, reads_what_the_file_holds_wherever_it_is_moved) {
    // Three read-ahead chunks and a bit: reads that stay in a chunk, cross into the next,
    // are larger than a chunk, go backwards, and start at or beyond the end.
    const auto bytes = numbered(3 * 65536 + 1000);
    temp_dir dir;
    const std::string path = dir.write("data", bytes);
    byte_file file;
    ASSERT_TRUE(file.open_for_reading(path));
    file_source from_file(file);
    memory_source from_memory(bytes);
    EXPECT_EQ(from_file.size(), static_cast<std::int64_t>(bytes.size()));
    // What a reader's error names.
    EXPECT_EQ(from_file.name(), path);
    EXPECT_EQ(from_memory.name(), "");

    struct step {
        std::int64_t seek;  // -1: read on from where the last read ended
        std::size_t count;
    };
    const step steps[] = {
        {0, 70},        {-1, 1024},  {65530, 20}, {-1, 200000},   {100, 65536},
        {196000, 2000}, {131072, 1}, {5, 3},      {196608, 1000}, {-1, 10},
        {197608, 1},    {300000, 5}, {65535, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.seek) + " " + std::to_string(s.count));
        if (s.seek >= 0) {
            from_file.seek(s.seek);
            from_memory.seek(s.seek);
        }
        std::vector<std::uint8_t> got(s.count, 0xEE);
        std::vector<std::uint8_t> expected(s.count, 0xEE);
        const std::size_t got_count = from_file.read_some(got);
        const std::size_t expected_count = from_memory.read_some(expected);
        // Fewer bytes than asked only at the end of the file, however the read lies across
        // the read-ahead chunks: a reader takes a short read for the end.
        ASSERT_EQ(got_count, expected_count);
        EXPECT_EQ(got, expected);
        from_memory.seek(from_file.position());
    }
    from_file.seek(0);
    std::vector<std::uint8_t> all(bytes.size());
    from_file.read_exact(all);
    EXPECT_EQ(all, bytes);
    EXPECT_THROW(from_file.seek(-1), io_error);
}

TEST(file_source, a_large_picture_converts_from_the_file_as_from_memory) {
    // Large enough for several read-ahead chunks and for a BMP in pages of its own.
    const int width = 2100;
    const int height = 2100;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>((i / 7 % 3 == 0) ? (i * 29) % 256 : i / 900 % 256);
    }
    std::vector<std::uint8_t> rgb(768);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<std::uint8_t>(i * 5);
    }
    const auto pcx = pcx_file({width, height, 8, 1}, indices, rgb);
    ASSERT_GT(pcx.size(), 3u * 65536);
    temp_dir dir;
    const std::string path = dir.write("large.pcx", pcx);

    memory_source in_memory(pcx);
    const auto expected = ConvertToBMP(in_memory);
    byte_file file;
    ASSERT_TRUE(file.open_for_reading(path));
    file_source from_file(file);
    const auto converted = ConvertToBMP(from_file);
    ASSERT_TRUE(expected.has_value() && converted.has_value());
    ASSERT_GE(converted->size(), std::size_t{4} << 20);
    EXPECT_TRUE(std::equal(converted->bytes().begin(), converted->bytes().end(),
                           expected->bytes().begin(), expected->bytes().end()));
    EXPECT_EQ(read_bmp(converted->bytes()).indices, indices);
}

}  // namespace
