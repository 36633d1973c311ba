/*
 * Checks reading and writing the sector table as a map data file of 256 records of 9 bytes. Known
 * bytes go from a file or from memory into the table and back out, and the tests compare fields as
 * well as bytes. Failures take two forms: a file that cannot be opened or created gives an empty
 * result or false, while one that ends early, or a write that breaks off, raises io_error. The
 * tests of failed saving also check that the folder and the old content stay as they were.
 */
#include "lib/map/map_data.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

// A map whose byte at file offset o is o % 251: no two records are alike, and every field
// tells where in the file it came from.
std::vector<std::uint8_t> telling_map(std::size_t size = map_data_size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t offset = 0; offset < size; ++offset) {
        // The remainder is at most 250 and so fits a byte. Offsets 256 apart still differ: offset
        // 0 holds 0, offset 256 holds 5.
        bytes[offset] = static_cast<std::uint8_t>(offset % 251);
    }
    return bytes;
}

std::size_t files_in(const std::string& dir) {
    // Counts the entries up to the end iterator: a folder counts as one, and what lies inside it
    // does not count.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

class map_data : public ::testing::Test {
  protected:
    // GoogleTest builds the fixture anew for each test, so the file counts below see only what
    // that test made.
    temp_dir dir;
};

TEST_F(map_data, puts_each_byte_of_a_record_into_its_field_and_writes_it_back) {
    std::vector<std::uint8_t> bytes;
    // Each record holds 0 to 8, so a byte's value is its place in the record, and 256 records make
    // 2,304 bytes.
    for (int sector = 1; sector <= 256; ++sector) {
        for (std::uint8_t value = 0; value < 9; ++value) {
            bytes.push_back(value);
        }
    }
    const auto sectors = read_map_data_file(dir.write("map.bin", bytes), file_access::read_write);
    ASSERT_TRUE(sectors);
    // Sorted by value, this gives the order in the file: north, east, south, west, type, red,
    // black, yellow, extra. The type comes fifth there, and yellow follows red and black.
    const sector_record expected{.sector_type = 4,
                                 .way_north = 0,
                                 .way_east = 1,
                                 .way_south = 2,
                                 .way_west = 3,
                                 .yellow_shirts = 7,
                                 .red_shirts = 5,
                                 .black_shirts = 6,
                                 .extra = 8};
    // The table is indexed by sector number, from 1 to 256, so record r of the file, counted from
    // 0, is sector r + 1.
    for (int sector = 1; sector <= 256; ++sector) {
        ASSERT_EQ((*sectors)[sector], expected) << "sector " << sector;
    }
    ASSERT_TRUE(write_map_data_file(dir.path("copy.bin"), *sectors));
    EXPECT_EQ(read_file(dir.path("copy.bin")), bytes);
}

TEST_F(map_data, holds_sector_a1_first_and_p16_last_and_round_trips_every_byte) {
    const auto bytes = telling_map();
    const sector_table sectors = sectors_of(bytes);
    // Sector 2 starts at offset 9, so its way_north is 9 and its type, four bytes on, is 13.
    EXPECT_EQ(sectors[2], (sector_record{.sector_type = 13,
                                         .way_north = 9,
                                         .way_east = 10,
                                         .way_south = 11,
                                         .way_west = 12,
                                         .yellow_shirts = 16,
                                         .red_shirts = 14,
                                         .black_shirts = 15,
                                         .extra = 17}));
    // Record 255 starts at offset 2295, which is 36 modulo 251.
    EXPECT_EQ(sectors[256], (sector_record{.sector_type = 40,
                                           .way_north = 36,
                                           .way_east = 37,
                                           .way_south = 38,
                                           .way_west = 39,
                                           .yellow_shirts = 43,
                                           .red_shirts = 41,
                                           .black_shirts = 42,
                                           .extra = 44}));
    const map_bytes written = map_data_bytes(sectors);
    EXPECT_TRUE(std::ranges::equal(written, bytes));
    ASSERT_TRUE(write_map_data_file(dir.path("copy.bin"), sectors));
    EXPECT_EQ(read_file(dir.path("copy.bin")), bytes);
}

TEST_F(map_data, reads_a_longer_file_from_its_first_2304_bytes_and_leaves_it_alone) {
    auto longer = telling_map();
    // Makes 3,004 bytes, of which the copy written below must hold only the first 2,304.
    longer.insert(longer.end(), 700, 0xEE);
    const auto path = dir.write("long.bin", longer);
    const auto sectors = read_map_data_file(path, file_access::read_write);
    ASSERT_TRUE(sectors);
    // Reading with read_write access must not cut or change the file.
    EXPECT_EQ(read_file(path), longer);
    ASSERT_TRUE(write_map_data_file(dir.path("copy.bin"), *sectors));
    EXPECT_EQ(read_file(dir.path("copy.bin")), telling_map());

    memory_source source(longer);
    EXPECT_EQ(read_sector_table(source), *sectors);
    EXPECT_EQ(source.position(), static_cast<std::int64_t>(map_data_size))
        << "the bytes after the map are not read";
}

TEST_F(map_data, a_source_that_ends_early_raises_naming_the_file) {
    // An empty file, a lone byte, one whole record, 111 records and a byte, and a map without its
    // last byte: ending on a record boundary makes a short file no more acceptable.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{1000}, map_data_size - 1}) {
        SCOPED_TRACE(size);
        const auto path = dir.write("short.bin", telling_map(size));
        try {
            read_map_data_file(path, file_access::read_write);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the test, so the remaining sizes still run.
            ADD_FAILURE() << "a short file must raise";
        } catch (const io_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The map data file is too short: it holds " + std::to_string(size) +
                          " of the 2304 bytes of a map, so nothing was loaded (" + path + ")");
        }
        const auto bytes = telling_map(size);
        EXPECT_THROW(sectors_of(bytes), io_error) << "from memory as from a file";
    }
}

TEST_F(map_data, a_file_that_cannot_be_opened_gives_nothing) {
    // A folder and a pipe exist but are no regular files. Opening a pipe just for reading normally
    // waits for a writer, so a reader that did so plainly would hang here instead of giving
    // nothing.
    std::filesystem::create_directory(dir.path("folder.bin"));
    ::mkfifo(dir.path("pipe.bin").c_str(), 0600);
    for (const auto& name :
         {dir.path("missing.bin"), dir.path("folder.bin"), dir.path("pipe.bin")}) {
        for (const file_access access : {file_access::read_write, file_access::read_only}) {
            EXPECT_FALSE(read_map_data_file(name, access)) << name;
        }
    }
}

// The editor opens a map data file for writing too, as its documented reader does, so a
// write-protected file cannot be opened; a reader that only looks at the file reads it.
TEST_F(map_data, a_write_protected_file_is_read_only_without_write_access) {
    const auto path = dir.write("ro.bin", telling_map());
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.dir().c_str(), 0755);
    const std::function<bool()> check = [&] {
        const auto read_only = read_map_data_file(path, file_access::read_only);
        return !read_map_data_file(path, file_access::read_write) && read_only &&
               *read_only == sectors_of(telling_map());
    };
    // Root is not bound by the permission bits, so under root the check has to run as another
    // user, who can enter the folder through its mode 0755. Wrapping the direct call in an
    // optional gives both branches one type; an empty result means that the check did not run.
    const auto result = running_as_root() ? run_unprivileged(check) : std::optional(check());
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
}

TEST_F(map_data, a_table_never_loaded_writes_2304_zero_bytes) {
    ASSERT_TRUE(write_map_data_file(dir.path("zero.bin"), sector_table{}));
    EXPECT_EQ(read_file(dir.path("zero.bin")), std::vector<std::uint8_t>(map_data_size, 0));
}

TEST_F(map_data, saving_over_a_longer_file_leaves_exactly_the_map) {
    const auto path = dir.write("long.bin", std::vector<std::uint8_t>(5000, 0xAB));
    // The old content is 5,000 bytes long, so a save that only overwrote the start would leave a
    // tail of 2,696 bytes.
    ASSERT_TRUE(write_map_data_file(path, sectors_of(chosen_map())));
    EXPECT_EQ(read_file(path), chosen_map());
}

TEST_F(map_data, a_target_that_cannot_be_created_gives_false_and_writes_nothing) {
    std::filesystem::create_directory(dir.path("folder.bin"));
    // folder.bin itself is counted, so this is 1, and a temporary file left by a failed save would
    // raise it.
    const std::size_t before = files_in(dir.dir());
    for (const auto& name : {dir.path("missing/map.bin"), dir.path("folder.bin")}) {
        EXPECT_FALSE(write_map_data_file(name, sectors_of(chosen_map()))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("folder.bin")));
    EXPECT_EQ(files_in(dir.dir()), before);
}

TEST_F(map_data, a_write_that_fails_leaves_the_old_file_byte_for_byte) {
    const auto old_bytes = telling_map(3000);
    const auto path = dir.write("map.bin", old_bytes);
    {
        // The limit is below the map's 2,304 bytes, so the write fails for want of room, which
        // raises instead of giving false. The limit's scope ends before the checks that follow.
        const file_size_limit limit(1000);
        EXPECT_THROW(write_map_data_file(path, sectors_of(chosen_map())), io_error);
    }
    EXPECT_EQ(read_file(path), old_bytes);
    EXPECT_EQ(files_in(dir.dir()), 1u) << "no temporary file is left beside the target";
}

// Mode 0755 keeps another user from adding files to the folder, while 0666 lets them write this
// one, so saving must not depend on creating a temporary file beside the target.
TEST_F(map_data, is_saved_over_a_writable_file_in_a_folder_that_takes_no_new_file) {
    const auto path = dir.write("shared.bin", std::vector<std::uint8_t>(map_data_size, 0));
    ::chmod(dir.dir().c_str(), 0755);
    ::chmod(path.c_str(), 0666);
    const sector_table sectors = sectors_of(chosen_map());
    const auto result = run_unprivileged([&] { return write_map_data_file(path, sectors); });
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    EXPECT_EQ(read_file(path), chosen_map());
}

}  // namespace
