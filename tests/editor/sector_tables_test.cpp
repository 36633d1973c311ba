// The editor's tables of sector data, filled from and saved to the library's values.
#include "editor/map/sector_tables.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>

#include "editor/state/editor_state.h"
#include "lib/io/io_error.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

class sector_tables : public ::testing::Test {
  protected:
    void SetUp() override { state = editor_state{}; }
    // Fills the table from a file of known bytes, so that a change to it shows.
    void load_known_table() { ASSERT_TRUE(read_map_data(dir.write("known.bin", chosen_map()))); }
    temp_dir dir;
};

TEST_F(sector_tables, a_map_data_file_goes_into_the_table_and_back_out_unchanged) {
    load_known_table();
    EXPECT_EQ(state.sectors, sectors_of(chosen_map()));
    state.sectors[39].yellow_shirts = 42;
    ASSERT_TRUE(write_map_data(dir.path("copy.bin")));
    auto expected = chosen_map();
    expected[38 * 9 + 7] = 42;  // C7's yellow count, the eighth byte of its record
    EXPECT_EQ(read_file(dir.path("copy.bin")), expected);
}

TEST_F(sector_tables, a_file_that_cannot_be_opened_or_ends_early_leaves_every_record) {
    load_known_table();
    const sector_table before = state.sectors;
    EXPECT_FALSE(read_map_data(dir.path("missing.bin")));
    EXPECT_EQ(state.sectors, before);

    auto short_map = chosen_map(10);
    short_map.pop_back();
    EXPECT_THROW(read_map_data(dir.write("short.bin", short_map)), io_error);
    EXPECT_EQ(state.sectors, before);

    EXPECT_FALSE(write_map_data(dir.path("missing/map.bin")));
}

// Reading asks for no write access: a write-protected map data file is loaded, and only a save
// into it fails, leaving it as it was.
TEST_F(sector_tables, a_write_protected_file_is_read_and_only_its_save_fails) {
    const auto path = dir.write("ro.bin", chosen_map(10));
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.dir().c_str(), 0755);
    const auto read_not_written = [&] {
        if (!read_map_data(path) || state.sectors != sectors_of(chosen_map(10))) {
            return false;
        }
        state.sectors[1].sector_type = 3;
        return !write_map_data(path) && read_file(path) == chosen_map(10);
    };
    const auto result =
        running_as_root() ? run_unprivileged(read_not_written) : std::optional(read_not_written());
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
}

}  // namespace
