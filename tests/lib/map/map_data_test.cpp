#include "lib/map/map_data.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "editor/state/editor_state.h"
#include "lib/io/io_error.h"
#include "lib/map/sector_types.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

// A map whose byte at file offset o is o % 251: no two records are alike, and every field
// tells where in the file it came from.
std::vector<std::uint8_t> telling_map(std::size_t size = map_data_size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t offset = 0; offset < size; ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(offset % 251);
    }
    return bytes;
}

std::size_t files_in(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

class map_data : public ::testing::Test {
  protected:
    void SetUp() override {
        state = editor_state{};
        fill_sector_types();
    }
    // Fills the table from a file of known bytes, so that a change to it shows.
    sector_table load_known_table() {
        EXPECT_TRUE(read_map_data(dir.write("known.bin", chosen_map())));
        return state.sectors;
    }
    temp_dir dir;
};

TEST_F(map_data, puts_each_byte_of_a_record_into_its_field_and_writes_it_back) {
    std::vector<std::uint8_t> bytes;
    for (int sector = 1; sector <= 256; ++sector) {
        for (std::uint8_t value = 0; value < 9; ++value) {
            bytes.push_back(value);
        }
    }
    ASSERT_TRUE(read_map_data(dir.write("map.bin", bytes)));
    const sector_record expected{.sector_type = 4,
                                 .way_north = 0,
                                 .way_east = 1,
                                 .way_south = 2,
                                 .way_west = 3,
                                 .yellow_shirts = 7,
                                 .red_shirts = 5,
                                 .black_shirts = 6,
                                 .extra = 8};
    for (int sector = 1; sector <= 256; ++sector) {
        ASSERT_EQ(state.sectors[sector], expected) << "sector " << sector;
    }
    ASSERT_TRUE(write_map_data(dir.path("copy.bin")));
    EXPECT_EQ(read_file(dir.path("copy.bin")), bytes);
}

TEST_F(map_data, holds_sector_a1_first_and_p16_last_and_round_trips_every_byte) {
    const auto bytes = telling_map();
    ASSERT_TRUE(read_map_data(dir.write("map.bin", bytes)));
    EXPECT_EQ(state.sectors[2], (sector_record{.sector_type = 13,
                                               .way_north = 9,
                                               .way_east = 10,
                                               .way_south = 11,
                                               .way_west = 12,
                                               .yellow_shirts = 16,
                                               .red_shirts = 14,
                                               .black_shirts = 15,
                                               .extra = 17}));
    // Record 255 starts at offset 2295, which is 36 modulo 251.
    EXPECT_EQ(state.sectors[256], (sector_record{.sector_type = 40,
                                                 .way_north = 36,
                                                 .way_east = 37,
                                                 .way_south = 38,
                                                 .way_west = 39,
                                                 .yellow_shirts = 43,
                                                 .red_shirts = 41,
                                                 .black_shirts = 42,
                                                 .extra = 44}));
    ASSERT_TRUE(write_map_data(dir.path("copy.bin")));
    EXPECT_EQ(read_file(dir.path("copy.bin")), bytes);
}

TEST_F(map_data, reads_a_longer_file_from_its_first_2304_bytes_and_leaves_it_alone) {
    auto longer = telling_map();
    longer.insert(longer.end(), 700, 0xEE);
    const auto path = dir.write("long.bin", longer);
    ASSERT_TRUE(read_map_data(path));
    EXPECT_EQ(read_file(path), longer);
    ASSERT_TRUE(write_map_data(dir.path("copy.bin")));
    EXPECT_EQ(read_file(dir.path("copy.bin")), telling_map());
}

TEST_F(map_data, a_file_that_ends_early_raises_and_changes_no_record) {
    const sector_table before = load_known_table();
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{1000}, map_data_size - 1}) {
        SCOPED_TRACE(size);
        const auto path = dir.write("short.bin", telling_map(size));
        try {
            read_map_data(path);
            ADD_FAILURE() << "a short file must raise";
        } catch (const io_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_EQ(state.sectors, before);
    }
}

TEST_F(map_data, a_file_that_cannot_be_opened_gives_false_and_changes_nothing) {
    const sector_table before = load_known_table();
    std::filesystem::create_directory(dir.path("folder.bin"));
    ::mkfifo(dir.path("pipe.bin").c_str(), 0600);
    for (const auto& name :
         {dir.path("missing.bin"), dir.path("folder.bin"), dir.path("pipe.bin")}) {
        EXPECT_FALSE(read_map_data(name)) << name;
        EXPECT_EQ(state.sectors, before);
    }
}

TEST_F(map_data, a_read_only_file_cannot_be_opened_for_reading_either) {
    if (running_as_root()) {
        GTEST_SKIP() << "root may write any file";
    }
    const sector_table before = load_known_table();
    const auto path = dir.write("ro.bin", telling_map());
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(read_map_data(path));
    EXPECT_EQ(state.sectors, before);
}

TEST_F(map_data, a_table_never_loaded_writes_2304_zero_bytes) {
    ASSERT_TRUE(write_map_data(dir.path("zero.bin")));
    EXPECT_EQ(read_file(dir.path("zero.bin")), std::vector<std::uint8_t>(map_data_size, 0));
}

TEST_F(map_data, saving_over_a_longer_file_leaves_exactly_the_map) {
    load_known_table();
    const auto path = dir.write("long.bin", std::vector<std::uint8_t>(5000, 0xAB));
    ASSERT_TRUE(write_map_data(path));
    EXPECT_EQ(read_file(path), chosen_map());
}

TEST_F(map_data, a_target_that_cannot_be_created_gives_false_and_writes_nothing) {
    std::filesystem::create_directory(dir.path("folder.bin"));
    const std::size_t before = files_in(dir.dir());
    for (const auto& name : {dir.path("missing/map.bin"), dir.path("folder.bin")}) {
        EXPECT_FALSE(write_map_data(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("folder.bin")));
    EXPECT_EQ(files_in(dir.dir()), before);
}

TEST_F(map_data, a_write_that_fails_leaves_the_old_file_byte_for_byte) {
    load_known_table();
    const auto old_bytes = telling_map(3000);
    const auto path = dir.write("map.bin", old_bytes);
    {
        const file_size_limit limit(1000);
        EXPECT_THROW(write_map_data(path), io_error);
    }
    EXPECT_EQ(read_file(path), old_bytes);
    EXPECT_EQ(files_in(dir.dir()), 2u) << "no temporary file is left beside the target";
}

TEST_F(map_data, is_saved_over_a_writable_file_in_a_folder_that_takes_no_new_file) {
    load_known_table();
    const auto path = dir.write("shared.bin", std::vector<std::uint8_t>(map_data_size, 0));
    ::chmod(dir.dir().c_str(), 0755);
    ::chmod(path.c_str(), 0666);
    const auto result = run_unprivileged([&] { return write_map_data(path); });
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    EXPECT_EQ(read_file(path), chosen_map());
}

}  // namespace
