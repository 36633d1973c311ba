// The default data files the build puts beside the program, read back with the editor's own
// readers: they must be a world the editor and the game can use as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/exe/basic_reader.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/map_data.h"
#include "lib/map/sector_types.h"
#include "support/temp_dir.h"

namespace {

// The folder the build puts the program and its data files in.
std::string program_dir() {
    // The build supplies this path. File names are appended to it directly, so it has to end with
    // a separator.
    return HMK_PROGRAM_DIR;
}

// Turns a sector name into its index counted from 1. B3 is row 2, column 3, which gives grid_size
// + 3. The name must begin with a capital letter and go on with digits, since stoi throws when it
// finds no number.
int index_of(const std::string& name) {
    const int row = name[0] - 'A' + 1;
    const int column = std::stoi(name.substr(1));
    return (row - 1) * grid_size + column;
}

class default_files : public ::testing::Test {
  protected:
    // Runs before each test of the fixture, and a failed assertion here keeps the test body from
    // running on an empty table.
    void SetUp() override {
        const auto read = read_map_data_file(program_dir() + "tlx_add.dat", file_access::read_only);
        ASSERT_TRUE(read);
        sectors = *read;
    }
    const sector_record& at(const std::string& name) { return sectors[index_of(name)]; }
    // The sector type is used as an index with no check of its own; the test of types and ways
    // holds it to 38 at most.
    std::string type_at(const std::string& name) { return sector_type_names[at(name).sector_type]; }

    sector_table sectors;
};

TEST_F(default_files, have_the_sizes_their_readers_need) {
    // Where least and most are equal the size must match exactly; the other files only have to lie
    // in a range. The 54 bytes asked of the bitmap are its two headers, 14 and 40 bytes long.
    const struct {
        const char* name;
        std::uintmax_t least;
        std::uintmax_t most;
    } files[] = {
        {"tlx_add.dat", 2304, 2304},        {"tlx_basic.dat", 540, 540},
        {"tlx_mine.dat", 60, 60},           {"tlx_patch.dat", 9826, 1u << 20},
        {"tlx_upatch.dat", 9826, 1u << 20}, {"tlx_map.bmp", 54, 1u << 24},
        {"readme.htm", 2000, 1u << 20},
    };
    for (const auto& file : files) {
        const auto size = std::filesystem::file_size(program_dir() + file.name);
        EXPECT_GE(size, file.least) << file.name;
        EXPECT_LE(size, file.most) << file.name;
    }
}

TEST_F(default_files, every_type_and_way_is_known_and_neighbours_agree_on_their_ways) {
    for (int sector = 1; sector <= sector_count; ++sector) {
        const sector_record& record = sectors[sector];
        const std::string name = sector_name(sector);
        for (const int value : {record.sector_type, record.way_north, record.way_east,
                                record.way_south, record.way_west}) {
            EXPECT_LE(value, 38) << name;
        }
        EXPECT_EQ(record.extra, 0) << name;
        // Looking only east and south compares each pair of neighbours once. At the map's edge
        // there is no neighbour, and nothing is compared.
        if (const auto east = neighbour_index(sector, direction::east)) {
            EXPECT_EQ(record.way_east, sectors[*east].way_west) << name;
        }
        if (const auto south = neighbour_index(sector, direction::south)) {
            EXPECT_EQ(record.way_south, sectors[*south].way_north) << name;
        }
    }
}

TEST_F(default_files, towns_and_special_sectors_stand_where_the_group_labels_put_them) {
    // Every sector of a town is urban, or holds the one special place the town is known for.
    const struct {
        std::vector<std::string> sectors;
        std::vector<std::string> specials;
    } towns[] = {
        {{"G1", "H1", "G2", "H2", "H3"}, {}},
        {{"A9"}, {}},
        {{"L11", "L12"}, {}},
        {{"J9"}, {"Varn Dungeon"}},
        {{"H13", "H14", "I13", "I14"}, {}},
        {{"F8", "F9", "G8", "G9", "H8"}, {"Elvarre Hospital"}},
        {{"A2", "B2"}, {}},
        {{"B13", "C13", "D13"}, {"Hovarth Airport"}},
        {{"K4"}, {"Lusk Basement"}},
        {{"P3", "N3", "N4", "N5", "O3", "O4"}, {"Castren, SAM site", "Castren Airport"}},
    };
    for (const auto& town : towns) {
        std::vector<std::string> found;
        for (const std::string& name : town.sectors) {
            // Collects whatever is not urban. For J9 that must be Varn Dungeon alone; an ordinary
            // sector of another type would turn up as an extra entry and fail the comparison.
            if (type_at(name) != "Urban") {
                found.push_back(type_at(name));
            }
        }
        // Both lists are sorted, so the order in which a town's sectors are named does not matter.
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = town.specials;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << town.sectors.front();
    }
    for (const char* sam : {"D2", "I8", "D15"}) {
        // Only part of the name is compared, because the full type name may also carry the place,
        // as in "Castren, SAM site".
        EXPECT_NE(type_at(sam).find("SAM site"), std::string::npos) << sam << ": " << type_at(sam);
    }
}

TEST_F(default_files, enemies_grow_towards_castren) {
    auto enemies_in = [&](const std::vector<std::string>& names) {
        int total = 0;
        for (const auto& name : names) {
            total += at(name).yellow_shirts + at(name).red_shirts + at(name).black_shirts;
        }
        return total;
    };
    // Five sectors stand on each side, so the totals can be compared without averaging.
    EXPECT_GT(enemies_in({"N3", "N4", "O3", "O4", "P3"}),
              enemies_in({"A9", "B13", "C13", "D13", "A2"}));
}

TEST(default_basic_files, hold_plausible_groups_and_mines_beside_their_towns) {
    const auto mines = read_default_mines(program_dir() + "tlx_mine.dat");
    const auto groups = read_default_groups(program_dir() + "tlx_basic.dat");
    // Both readers may come back empty, and the loops below dereference their results.
    ASSERT_TRUE(mines && groups);
    for (int group = 1; group <= enemy_group_count; ++group) {
        const auto& data = (*groups)[group].data;
        EXPECT_LE(data[4], 100) << "group " << group;
        EXPECT_EQ(data[5] + data[6] + data[7], 100) << "group " << group;
        EXPECT_GT(data[9], 0) << "group " << group;
        // Bytes 0 to 3 and 10 to 19 must be zero. Byte 8 is not checked, so a generator may put
        // any value there.
        for (const std::size_t carried : {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
            EXPECT_EQ(data[carried], 0) << "group " << group << " byte " << carried;
        }
    }
    // Each mine stands in or next to a sector of its town.
    const auto map = read_map_data_file(program_dir() + "tlx_add.dat", file_access::read_only);
    ASSERT_TRUE(map);
    const sector_table& sectors = *map;
    for (int mine = 1; mine <= mine_count; ++mine) {
        const auto& record = (*mines)[mine];
        // The three bytes joined by OR are zero only if each of them is zero.
        EXPECT_EQ(record.byte1 | record.byte3 | record.byte5, 0) << "mine " << mine;
        // Asserted rather than expected, because row and column form the table index below and a
        // bad value must stop the test first.
        ASSERT_GE(record.row, 1);
        ASSERT_LE(record.row, 16);
        ASSERT_GE(record.column, 1);
        ASSERT_LE(record.column, 16);
        EXPECT_GT(record.town, 0) << "mine " << mine;
        // The income is stored as text; stoll throws if it does not start with a number, which
        // also fails the test.
        EXPECT_GT(std::stoll(record.income), 0) << "mine " << mine;
        const int sector = (record.row - 1) * grid_size + record.column;
        // Type 0 counts as a town here. The mine's own sector is enough, and otherwise one of the
        // four neighbours has to be of that type.
        bool beside_a_town = sectors[sector].sector_type == 0;
        for (int way = 0; way < 4; ++way) {
            if (const auto next = neighbour_index(sector, way)) {
                beside_a_town |= sectors[*next].sector_type == 0;
            }
        }
        EXPECT_TRUE(beside_a_town) << "mine " << mine << " at " << sector_name(sector);
    }
}

TEST(default_payloads, only_the_patch_names_map_bin_in_every_marker_range) {
    const auto patch = read_file(program_dir() + "tlx_patch.dat");
    const auto unpatch = read_file(program_dir() + "tlx_upatch.dat");
    const std::string marker = "map.bin";
    // Each range is as long as the marker, 7 bytes. The furthest ends at 9777, within the 9826
    // bytes that the size test asks of both files.
    for (const std::size_t at : {7971u, 9770u, 4346u, 6164u, 2511u}) {
        EXPECT_EQ(std::string(patch.begin() + at, patch.begin() + at + 7), marker) << at;
        EXPECT_NE(std::string(unpatch.begin() + at, unpatch.begin() + at + 7), marker) << at;
    }
}

// Runs the generator into two fresh folders and compares the results with each other and with the
// installed files. Anything that varies between runs, such as a time written into a file, would
// fail here.
TEST(default_generator, gives_the_same_bytes_every_time) {
    temp_dir first;
    temp_dir second;
    for (const temp_dir* out : {&first, &second}) {
        // The offscreen platform lets a Qt program run without a display, and the single quotes
        // keep paths with spaces in one piece.
        const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + HMK_GENERATOR +
                                    "' '" + HMK_DATA_SOURCES + "' '" + out->prefix() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char* name : {"tlx_add.dat", "tlx_basic.dat", "tlx_mine.dat", "tlx_patch.dat",
                             "tlx_upatch.dat", "tlx_map.bmp", "readme.htm"}) {
        const auto bytes = read_file(first.path(name));
        // Two empty files would compare as equal, so emptiness is checked separately.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, read_file(second.path(name))) << name;
        EXPECT_EQ(bytes, read_file(program_dir() + name)) << name;
    }
}

}  // namespace
