// The map's tools in the real window, with the map data overlay on: a way path dragged across
// 16 sectors and a fill of 128 sectors, each timed from the press until its events are handled
// and the overlay has been painted anew, against a 60 Hz frame; beside them the release alone
// (the step made and drawn) and one move of a stroke (its sector shown under way). Median and
// worst of many rounds. The mouse events go to the tool's layer over the map, as the window
// system hands them on.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_window.h"
#include "editor/document/editor_document.h"
#include "editor/document/stroke_operations.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/tool_layer.h"
#include "editor/window/main_window.h"
#include "frame_timings.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"

namespace {

constexpr int rounds = 200;
using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

QPoint centre(int sector) {
    const sector_pixels cell = pixels_of_sector(sector);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// A value of one of the context menu's lists, triggered as the user picks it.
void pick(TForm1& form, QMenu* menu, const char* list, const char* value) {
    emit menu->aboutToShow();
    for (QAction* item : form.findChild<QMenu*>(list)->findChildren<QAction*>()) {
        if (item->isCheckable() && item->text() == value) {
            item->trigger();
        }
    }
}

struct stroke_times {
    timings whole;
    timings release;
    timings move;
};

// Pressed on the first sector, moved over the others, let go on the last: the whole stroke,
// each move, and the release until the overlay is painted.
void time_stroke(tool_layer& layer, const paint_counter& paints, const std::vector<int>& sectors,
                 stroke_times& times) {
    const auto start = clock_type::now();
    QTest::mousePress(&layer, Qt::LeftButton, {}, centre(sectors.front()));
    for (std::size_t i = 1; i < sectors.size(); ++i) {
        const auto move = clock_type::now();
        QTest::mouseMove(&layer, centre(sectors[i]));
        QApplication::processEvents();
        times.move.ms.push_back(ms_since(move));
    }
    // The moves repaint the overlay too (its frame follows the pointer): the release's own
    // paint is the next one.
    const int before = paints.count;
    const auto release = clock_type::now();
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, centre(sectors.back()));
    wait_for_paint(paints, before);
    times.release.ms.push_back(ms_since(release));
    times.whole.ms.push_back(ms_since(start));
}

}  // namespace

int main(int argc, char* argv[]) {
    use_offscreen_unless_set();
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> window = window_on_sector_page();
    if (!window) {
        return 1;
    }
    TForm1& form = *window;
    editor_document& document = form.document();
    auto* overlay = form.findChild<map_overlay_layer*>();
    overlay->switch_action()->setChecked(true);
    paint_counter paints;
    overlay->installEventFilter(&paints);
    QMenu* menu = overlay->context_menu();

    // Row K, K1 to K16; the way Road and Water by turns, so every stroke changes 30 ways.
    std::vector<int> row_k;
    for (int column = 1; column <= grid_size; ++column) {
        row_k.push_back(10 * grid_size + column);
    }
    form.findChild<QAction*>("WayPathTool")->trigger();
    auto* layer = form.findChild<tool_layer*>("MapTool");
    stroke_times path;
    for (int round = 0; round < rounds; ++round) {
        pick(form, menu, "WayForThePath", round % 2 == 0 ? "Road" : "Water");
        time_stroke(*layer, paints, row_k, path);
    }

    // Rows A to H one type, rows I to P Water: a fill from A1 covers 128 sectors.
    std::vector<int> top, bottom;
    for (int sector = 1; sector <= sector_count; ++sector) {
        (sector <= sector_count / 2 ? top : bottom).push_back(sector);
    }
    paint_sector_type(document, bottom, static_cast<std::uint8_t>(get_secinfo("Water")));
    paint_sector_type(document, top, static_cast<std::uint8_t>(get_secinfo("Plains")));
    form.findChild<QAction*>("FillTool")->trigger();
    stroke_times fill;
    for (int round = 0; round < rounds; ++round) {
        pick(form, menu, "TypeForTheBrush", round % 2 == 0 ? "Desert" : "Hills");
        time_stroke(*layer, paints, {1}, fill);
    }
    const int filled = static_cast<int>(std::count_if(
        document.sectors().begin(), document.sectors().end(),
        [&](const sector_record& record) { return record.sector_type == get_secinfo("Hills"); }));

    std::printf("map tools, overlay on, %d rounds each:\n", rounds);
    print("way path over 16 sectors, whole", path.whole);
    print("  its release (step and redraw)", path.release);
    print("  one move under way", path.move);
    std::printf("fill of %d sectors:\n", filled);
    print("fill, press to redrawn", fill.whole);
    return 0;
}
