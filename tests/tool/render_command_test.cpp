/*
 * Runs the render command and reads back the PNG it writes, pixel by pixel. Maps are built from
 * agreeing_map() with a few fields altered, and where a test must tell layers apart it draws them
 * over a flat one-colour picture, so one exact colour shows what lies at a point. Points come from
 * pixels_of_sector(), and the rows from map_image_height down are the legend. Sector numbers run
 * from 1 along rows of sixteen: C3 is 2 * 16 + 3 = 35. Refused calls are judged by exit status and
 * standard error.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>

#include "draw/changed_marks.h"
#include "draw/overlay_style.h"
#include "lib/grid/sector_grid.h"
#include "support/map_fixture.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "tool_runs.h"

namespace {

// The map area as the window shows it, with a legend below whose height depends on the map.
void expect_map_area_with_legend(const QImage& image) {
    // The width must match exactly, since the legend adds only height; for the height a lower
    // bound of 20 extra rows is enough.
    EXPECT_EQ(image.width(), map_image_width);
    EXPECT_GT(image.height(), map_image_height + 20);
}

// The right and bottom pixels belong to the sector, hence the + 1: a sector spanning 10 to 39 is
// 30 pixels wide and gives (10 + 39 + 1) / 2 = 25.
QPoint centre_of(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {(s.left + s.right + 1) / 2, (s.top + s.bottom + 1) / 2};
}

// The sector's last pixel column at the height of its centre, where a way stub to the east ends.
// One pixel further right lies the neighbour's side of the same border.
QPoint east_edge_of(int sector) {
    return {pixels_of_sector(sector).right, centre_of(sector).y()};
}

// A pixel of the picture that nothing is drawn over: inside a sector, away from its centre
// lines and its edges.
QPoint bare_pixel_of(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {s.left + 5, s.top + 5};
}

// Counts exact matches only: a pixel blended from two colours is not counted. The legend is left
// out, so a colour that stands only there gives 0.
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
    map[35].way_east = road_way;  // C3 -> C4 a road; C4 -> C3 stays plains
    map[52].way_east = road_way;  // D4 <-> D5 a road both ways
    map[53].way_west = road_way;
    const std::string reference = write_map(dir, "reference.bin", agreeing_map());
    // One flat colour, so the picture gives the same pixel wherever a sector falls on it, however
    // its 40 x 30 pixels are stretched over the map.
    const std::string picture = dir.write("picture.bmp", solid_bmp(40, 30, 10, 200, 30));
    const std::string output = dir.path("map.png");

    const process_result result =
        run_hmktool({"render", write_map(dir, "map.bin", map), "-o", output, "--picture", picture,
                     "--reference", reference});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QImage image(QString::fromStdString(output), "PNG");
    expect_map_area_with_legend(image);

    // Both sides of the border between D4 and D5 are roads, so the last pixel of D4 and the first
    // one beyond it have the road colour.
    EXPECT_EQ(image.pixel(east_edge_of(52)), way_colour(way_kind::road).rgb());
    EXPECT_EQ(image.pixel(east_edge_of(52) + QPoint(1, 0)), way_colour(way_kind::road).rgb());
    // The road leaving C3 meets plains on the C4 side, so the pixel just past the border carries
    // the mark instead of a way colour.
    EXPECT_EQ(image.pixel(east_edge_of(35) + QPoint(1, 0)), disagreeing_colour.rgb());
    // Sector 100 was not altered, so its east way is still the one agreeing_map() gives.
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
    expect_map_area_with_legend(image);
    EXPECT_EQ(count_in_map_area(image, disagreeing_colour), 0);
    EXPECT_EQ(count_in_map_area(image, edge_differs_colour), 0);
    // The two zero counts above would also hold for an empty image; finding roads proves that the
    // ways were drawn.
    EXPECT_GT(count_in_map_area(image, way_colour(way_kind::road)), 0);
}

TEST(hmktool_render, reads_a_chosen_pcx_by_its_content_whatever_its_name) {
    temp_dir dir;
    // Three bytes per colour, so colour n starts at byte 3 * n: colour 1 takes bytes 3, 4 and 5,
    // and byte 4 stays 0 for green.
    std::array<std::uint8_t, 768> palette{};
    palette[3] = 200;  // colour 1: red 200, green 0, blue 90
    palette[5] = 90;
    // All 128 pixels use colour 1, so whichever of them lands on the tested spot shows that
    // colour.
    const std::vector<std::uint8_t> indices(std::size_t{16} * 8, 1);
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
        // The copies keep their file names, because the program looks for its companions by name
        // in its own folder.
        std::filesystem::copy_file(built, dir.path(built.filename().string()));
    }
    // The copy's own default picture, unlike the one beside the built program.
    dir.write("tlx_map.bmp", solid_bmp(40, 30, 120, 40, 160));
    const std::string output = dir.path("copy.png");
    // The copied program is started by its own path through run_process; run_hmktool takes only
    // arguments and leaves no room for another program.
    const process_result result =
        run_process({dir.path(std::filesystem::path(HMKTOOL).filename().string()), "render",
                     dir.path("tlx_add.dat"), "-o", output},
                    {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image(QString::fromStdString(output), "PNG");
    expect_map_area_with_legend(image);
    EXPECT_EQ(image.pixel(bare_pixel_of(120)), qRgb(120, 40, 160));
}

TEST(hmktool_render, refuses_a_bad_map_picture_or_output_with_status_2_and_writes_nothing) {
    temp_dir dir;
    const std::string map = default_map_path();
    const std::string text = dir.write_text("notes.pcx", "not a picture at all\n");
    const std::string output = dir.path("out.png");
    // Each row pairs a command line with a piece of the message it must give. The rows cover a
    // file that is no picture, a missing picture, a file that is no map, an output folder that
    // does not exist and a call without an output.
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
        // The rows share one output path, so a file left behind by one of them would fail the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(output)) << c.on_stderr;
    }
}

// Counts over the full width of the rows from `from` up to but not including `to`, so the strips,
// the map and the legend can each be counted alone.
int count_in_rows(const QImage& image, int from, int to, const QColor& colour) {
    int count = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour.rgb();
        }
    }
    return count;
}

// The arguments must hold "-o" followed by a path, as the image is loaded from the argument after
// it. A failed run is reported with EXPECT, because ASSERT cannot return from a function that
// gives back a value; the caller then goes on with whatever image was loaded.
QImage rendered(const std::vector<std::string>& arguments) {
    const process_result result = run_hmktool(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    const auto output = std::find(arguments.begin(), arguments.end(), "-o") + 1;
    return QImage(QString::fromStdString(*output), "PNG");
}

// At --scale 2 every length is twice as long and drawn at that size: the way stubs and the
// picture fill whole 2 x 2 blocks of their exact colours, and the letters of the strips are
// drawn anew, not blown up from the picture at scale 1.
TEST(hmktool_render, draws_sharp_at_the_scale_not_stretched) {
    temp_dir dir;
    sector_table map = agreeing_map();
    map[52].way_east = road_way;
    map[53].way_west = road_way;
    const std::string file = write_map(dir, "map.bin", map);
    const std::string picture = dir.write("picture.bmp", solid_bmp(40, 30, 10, 200, 30));
    // Comparing the map with itself leaves no sector changed, so no frames cover the points tested
    // below.
    const QImage one = rendered(
        {"render", file, "-o", dir.path("one.png"), "--picture", picture, "--changed-from", file});
    const QImage two = rendered({"render", file, "-o", dir.path("two.png"), "--picture", picture,
                                 "--changed-from", file, "--scale", "2"});
    // The legend must double along with the map area, as the whole image size is compared. The
    // later points are taken from the small image's grid and doubled, so they mean nothing if this
    // fails.
    ASSERT_EQ(two.size(), one.size() * 2);

    const QPoint road_edge = east_edge_of(52);
    const QPoint bare = bare_pixel_of(100);
    // Pixel (x, y) at scale 1 becomes the block from (2x, 2y) to (2x + 1, 2y + 1): (39, 25) covers
    // columns 78 and 79 in rows 50 and 51.
    for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        EXPECT_EQ(two.pixel(road_edge * 2 + corner), way_colour(way_kind::road).rgb());
        EXPECT_EQ(two.pixel(bare * 2 + corner), qRgb(10, 200, 30));
    }
    // The picture just beside the stub: no blend of the two colours.
    EXPECT_EQ(two.pixel(road_edge * 2 + QPoint(0, -2 - way_thickness)), qRgb(10, 200, 30));

    // scaled() without a mode repeats pixels and does not smooth them, so this is exactly what a
    // plain enlargement would look like.
    const QImage blown_up = one.scaled(one.size() * 2);
    const QRect strip(0, 0, 471 * 2, 21 * 2);
    EXPECT_NE(two.copy(strip), blown_up.copy(strip)) << "the column numbers are stretched";
    // Only pure white is counted, and softened letter edges are not, so the bound is twice the
    // count and not the full four times.
    EXPECT_GT(count_in_rows(two, 0, 42, Qt::white), 2 * count_in_rows(one, 0, 21, Qt::white))
        << "letters drawn at twice the size cover about four times the pixels";
}

TEST(hmktool_render, takes_a_scale_from_1_to_4_only) {
    temp_dir dir;
    // 0 and 5 lie just outside the accepted range on either side, and "two" is no number at all.
    for (const std::string scale : {"0", "5", "two"}) {
        const process_result result = run_hmktool(
            {"render", default_map_path(), "-o", dir.path("out.png"), "--scale", scale});
        EXPECT_EQ(result.status, 2) << scale;
        EXPECT_NE(result.err.find("--scale"), std::string::npos) << result.err;
    }
}

TEST(hmktool_render, frames_the_sectors_changed_from_the_reference_map) {
    temp_dir dir;
    sector_table before = agreeing_map();
    sector_table after = before;
    after[35].red_shirts = 4;  // C3
    after[200].extra = 1;      // M8: a byte the editor does not show still counts
    const std::string before_file = write_map(dir, "before.bin", before);
    const QImage image =
        rendered({"render", write_map(dir, "after.bin", after), "-o", dir.path("changed.png"),
                  "--changed-from", before_file, "--reference", before_file});
    // The second point lies one pixel in from the left and the bottom, so a frame on the outermost
    // pixels alone would not pass.
    for (const int sector : {35, 200}) {
        const sector_pixels s = pixels_of_sector(sector);
        EXPECT_EQ(image.pixel(s.left, s.top), changed_colour.rgb()) << sector;
        EXPECT_EQ(image.pixel(s.left + 1, s.bottom - 1), changed_colour.rgb()) << sector;
    }
    // C4 touches C3 on the east and did not change, so the frame of C3 must not spill over into
    // its corner.
    EXPECT_NE(image.pixel(pixels_of_sector(36).left, pixels_of_sector(36).top),
              changed_colour.rgb());
    EXPECT_GT(count_in_rows(image, map_image_height, image.height(), changed_colour), 0)
        << "the legend explains the frame";

    // By default the map is compared with the default map: the default map changes nothing.
    const QImage unchanged = rendered({"render", default_map_path(), "-o", dir.path("d.png")});
    EXPECT_EQ(count_in_rows(unchanged, 0, unchanged.height(), changed_colour), 0);
}

// The legend of a rendered map lists what the picture shows: never the window's marks of the
// sector being edited or under the pointer, and no way kind or mark the map does not use.
TEST(hmktool_render, the_legend_lists_only_what_the_picture_shows) {
    temp_dir dir;
    const std::string plain = write_map(dir, "plain.bin", agreeing_map());
    // The map serves as its own reference and its own earlier state, so neither edge marks nor
    // change frames can arise from it.
    const QImage image = rendered({"render", plain, "-o", dir.path("plain.png"), "--reference",
                                   plain, "--changed-from", plain});
    const int legend = map_image_height;
    EXPECT_GT(count_in_rows(image, legend, image.height(), way_colour(way_kind::passable)), 0);
    EXPECT_GT(count_in_rows(image, legend, image.height(), way_colour(way_kind::impassable)), 0);
    EXPECT_GT(count_in_rows(image, legend, image.height(), terrain_colour(terrain::open)), 0);
    for (const QColor& absent :
         {way_colour(way_kind::road), way_colour(way_kind::water), disagreeing_colour,
          edge_differs_colour, current_colour, terrain_colour(terrain::woods)}) {
        EXPECT_EQ(count_in_rows(image, legend, image.height(), absent), 0)
            << absent.name().toStdString();
    }

    sector_table faulty = agreeing_map();
    faulty[35].way_east = road_way;
    // C3 now leads east by road while C4 still answers with plains, which brings both the road
    // colour and the mark into the legend.
    const QImage marked = rendered({"render", write_map(dir, "faulty.bin", faulty), "-o",
                                    dir.path("faulty.png"), "--reference", plain});
    EXPECT_GT(count_in_rows(marked, legend, marked.height(), disagreeing_colour), 0);
    EXPECT_GT(count_in_rows(marked, legend, marked.height(), way_colour(way_kind::road)), 0);
}

}  // namespace
