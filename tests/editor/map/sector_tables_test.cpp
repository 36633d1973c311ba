// The editor's tables of sector data, filled from and saved to the library's values.
#include "editor/map/sector_tables.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "lib/io/io_error.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

class sector_tables : public ::testing::Test {
  protected:
    // Fills the document's table from a file of known bytes, so that a change to it shows.
    void load_known_table() {
        const auto path = dir.write("known.bin", chosen_map());
        const auto read = read_map_data(path);
        ASSERT_TRUE(read);
        load_sectors(document, *read, path, "Open");
    }
    // Changes one record of the document, as an edit does.
    void change(int sector, void (*edit)(sector_record&)) {
        sector_record record = document.sector(sector);
        edit(record);
        store_sector_record(document, sector, record);
    }
    temp_dir dir;
    editor_document document;
};

TEST_F(sector_tables, a_map_data_file_goes_into_the_table_and_back_out_unchanged) {
    load_known_table();
    EXPECT_EQ(document.sectors(), sectors_of(chosen_map()));
    change(39, [](sector_record& record) { record.yellow_shirts = 42; });
    ASSERT_TRUE(write_map_data(document, dir.path("copy.bin")));
    auto expected = chosen_map();
    expected[38 * 9 + 7] = 42;  // C7's yellow count, the eighth byte of its record
    EXPECT_EQ(read_file(dir.path("copy.bin")), expected);
}

TEST_F(sector_tables, a_file_that_cannot_be_opened_gives_nothing_and_one_that_ends_early_raises) {
    load_known_table();
    EXPECT_FALSE(read_map_data(dir.path("missing.bin")));

    auto short_map = chosen_map(10);
    short_map.pop_back();
    EXPECT_THROW(read_map_data(dir.write("short.bin", short_map)), io_error);

    auto long_map = chosen_map(10);
    long_map.push_back(0x42);
    const auto read = read_map_data(dir.write("long.bin", long_map));
    ASSERT_TRUE(read) << "bytes after the first 2,304 are ignored";
    EXPECT_EQ(*read, sectors_of(chosen_map(10)));

    EXPECT_FALSE(write_map_data(document, dir.path("missing/map.bin")));
}

// Reading asks for no write access: a write-protected map data file is loaded, and only a save
// into it fails, leaving it as it was.
TEST_F(sector_tables, a_write_protected_file_is_read_and_only_its_save_fails) {
    const auto path = dir.write("ro.bin", chosen_map(10));
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.dir().c_str(), 0755);
    const auto read_not_written = [&] {
        const auto read = read_map_data(path);
        if (!read || *read != sectors_of(chosen_map(10))) {
            return false;
        }
        load_sectors(document, *read, path, "Open");
        change(1, [](sector_record& record) { record.sector_type = 3; });
        return !write_map_data(document, path) && read_file(path) == chosen_map(10);
    };
    const auto result =
        running_as_root() ? run_unprivileged(read_not_written) : std::optional(read_not_written());
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
}

}  // namespace
