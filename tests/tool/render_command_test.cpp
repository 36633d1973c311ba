#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <filesystem>

#include "draw/overlay_style.h"
#include "lib/grid/sector_grid.h"
#include "support/map_fixture.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "tool_runs.h"

namespace {

constexpr std::uint8_t road = 1;
// The map area as the window shows it, with the legend below.
const QSize rendered_size(473, 483);

QPoint centre_of(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {(s.left + s.right + 1) / 2, (s.top + s.bottom + 1) / 2};
}

QPoint east_edge_of(int sector) {
    return {pixels_of_sector(sector).right, centre_of(sector).y()};
}

// A pixel of the picture that nothing is drawn over: inside a sector, away from its centre
// lines and its edges.
QPoint bare_pixel_of(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {s.left + 5, s.top + 5};
}

int count_in_map_area(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < map_image_height; ++y) {
        for (int x = 0; x < map_image_width; ++x) {
            count += image.pixel(x, y) == colour.rgb();
        }
    }
    return count;
}

TEST(hmktool_render, draws_the_ways_over_the_chosen_picture_and_marks_a_disagreeing_pair) {
    temp_dir dir;
    sector_table map = agreeing_map();
    map[35].way_east = road;  // C3 -> C4 a road; C4 -> C3 stays plains
    map[52].way_east = road;  // D4 <-> D5 a road both ways
    map[53].way_west = road;
    const std::string reference = write_map(dir, "reference.bin", agreeing_map());
    const std::string picture = dir.write("picture.bmp", solid_bmp(40, 30, 10, 200, 30));
    const std::string output = dir.path("map.png");

    const process_result result =
        run_hmktool({"render", write_map(dir, "map.bin", map), "-o", output, "--picture", picture,
                     "--reference", reference});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QImage image(QString::fromStdString(output), "PNG");
    ASSERT_EQ(image.size(), rendered_size);

    EXPECT_EQ(image.pixel(east_edge_of(52)), way_colour(way_kind::road).rgb());
    EXPECT_EQ(image.pixel(east_edge_of(52) + QPoint(1, 0)), way_colour(way_kind::road).rgb());
    EXPECT_EQ(image.pixel(east_edge_of(35) + QPoint(1, 0)), disagreeing_colour.rgb());
    EXPECT_EQ(image.pixel(east_edge_of(100)), way_colour(way_kind::passable).rgb());
    EXPECT_EQ(image.pixel(bare_pixel_of(100)), qRgb(10, 200, 30));
    // The strips lie over the map's top and left edges.
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 300), qRgb(0, 0, 0));
}

TEST(hmktool_render, shows_the_default_map_over_the_default_picture_without_marks) {
    temp_dir dir;
    const std::string output = dir.path("default.png");
    const process_result result = run_hmktool({"render", default_map_path(), "-o", output});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image(QString::fromStdString(output), "PNG");
    ASSERT_EQ(image.size(), rendered_size);
    EXPECT_EQ(count_in_map_area(image, disagreeing_colour), 0);
    EXPECT_EQ(count_in_map_area(image, edge_differs_colour), 0);
    EXPECT_GT(count_in_map_area(image, way_colour(way_kind::road)), 0);
}

TEST(hmktool_render, reads_a_chosen_pcx_by_its_content_whatever_its_name) {
    temp_dir dir;
    std::array<std::uint8_t, 768> palette{};
    palette[3] = 200;  // colour 1: red 200, green 0, blue 90
    palette[5] = 90;
    const std::vector<std::uint8_t> indices(16 * 8, 1);
    const std::string picture =
        dir.write("picture.dat", pcx_file({.width = 16, .height = 8}, indices, palette));
    const std::string output = dir.path("pcx.png");
    const process_result result =
        run_hmktool({"render", default_map_path(), "-o", output, "--picture", picture});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image(QString::fromStdString(output), "PNG");
    EXPECT_EQ(image.pixel(bare_pixel_of(120)), qRgb(200, 0, 90));
}

// hmktool finds its data files and its Qt module beside itself, wherever its folder is copied.
TEST(hmktool_render, runs_from_a_copy_of_its_folder_with_what_lies_beside_the_copy) {
    temp_dir dir;
    for (const std::filesystem::path built :
         {HMKTOOL, HMK_QT_MODULE, HMK_PROGRAM_DIR "tlx_add.dat"}) {
        std::filesystem::copy_file(built, dir.path(built.filename().string()));
    }
    // The copy's own default picture, unlike the one beside the built program.
    dir.write("tlx_map.bmp", solid_bmp(40, 30, 120, 40, 160));
    const std::string output = dir.path("copy.png");
    const process_result result =
        run_process({dir.path(std::filesystem::path(HMKTOOL).filename().string()), "render",
                     dir.path("tlx_add.dat"), "-o", output},
                    {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image(QString::fromStdString(output), "PNG");
    ASSERT_EQ(image.size(), rendered_size);
    EXPECT_EQ(image.pixel(bare_pixel_of(120)), qRgb(120, 40, 160));
}

TEST(hmktool_render, refuses_a_bad_map_picture_or_output_with_status_2_and_writes_nothing) {
    temp_dir dir;
    const std::string map = default_map_path();
    const std::string text = dir.write_text("notes.pcx", "not a picture at all\n");
    const std::string output = dir.path("out.png");
    const struct {
        std::vector<std::string> arguments;
        std::string on_stderr;
    } cases[] = {
        {{"render", map, "-o", output, "--picture", text}, "not a picture the editor can show"},
        {{"render", map, "-o", output, "--picture", dir.path("none.bmp")}, "none.bmp"},
        {{"render", text, "-o", output}, "not a map data file"},
        {{"render", map, "-o", dir.path("no/such/folder.png")}, "cannot be written"},
        {{"render", map}, "--output is required"},
    };
    for (const auto& c : cases) {
        const process_result result = run_hmktool(c.arguments);
        EXPECT_EQ(result.status, 2) << c.on_stderr;
        EXPECT_NE(result.err.find(c.on_stderr), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.on_stderr;
    }
}

}  // namespace
