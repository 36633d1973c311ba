// One full repaint of the map area with the map data overlay at the window's 473 × 405,
// against the repaint the window does without it (the stretched picture copied), both
// measured side by side in one run. Prints the medians; `--save FILE` keeps the picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/map_overlay.h"
#include "draw/map_strips.h"
#include "draw/pcx_bitmap.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/map_data.h"
#include "median_ms.h"

namespace {

constexpr int rounds = 400;
const std::string program_dir = HMK_PROGRAM_DIR;

sector_table default_map() {
    const auto sectors = read_map_data_file(program_dir + "tlx_add.dat", file_access::read_only);
    if (!sectors) {
        std::fprintf(stderr, "cannot read %stlx_add.dat\n", program_dir.c_str());
        std::exit(1);
    }
    return *sectors;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const sector_table sectors = default_map();
    const QSize size(map_image_width, map_image_height);
    const QImage picture =
        stretched_map_picture(LoadPictureFromFile(program_dir + "tlx_map.bmp"), size);
    QImage target(size, QImage::Format_RGB32);

    auto picture_only = [&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, picture);
    };
    auto with_overlay = [&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, picture);
        paint_map_overlay(painter, target.rect(), sectors, sectors, {.hovered = 40, .current = 41});
    };
    with_overlay();  // fonts and glyphs loaded before the clock runs
    const double bare = median_ms(rounds, [&](int) { picture_only(); });
    const double full = median_ms(rounds, [&](int) { with_overlay(); });
    std::printf("map area repaint at %dx%d, median of %d:\n", size.width(), size.height(), rounds);
    std::printf("  picture only          %8.3f ms\n", bare);
    std::printf("  picture with overlay  %8.3f ms  (overlay %.3f ms, %.1f x the picture alone)\n",
                full, full - bare, full / bare);
    if (argc == 3 && std::string(argv[1]) == "--save") {
        with_overlay();
        return target.save(argv[2]) ? 0 : 1;
    }
    return 0;
}
