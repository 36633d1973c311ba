#pragma once

// The map's tools timed in the real window, as the user uses them: the strokes of a way path and
// of a fill made on a map's tool layer, each from the press until the views that show the map
// data have been painted after the release, and each move of a stroke. The mouse events go to
// the tool's layer over the map, as the window system hands them on.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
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

namespace tool_strokes {

inline constexpr int rounds = 200;
// How long a view may take to paint after a release before the round counts as missed.
inline constexpr double paint_deadline_ms = 2000;
using clock_type = std::chrono::steady_clock;

inline double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// The middle of a sector on a view at `zoom`.
inline QPoint centre(int sector, qreal zoom) {
    const sector_pixels cell = pixels_of_sector(sector);
    return QPointF(QPointF((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2) * zoom)
        .toPoint();
}

// A value of one of the context menu's lists, triggered as the user picks it.
inline void pick(TForm1& form, QMenu* menu, const char* list, const char* value) {
    emit menu->aboutToShow();
    for (QAction* item : form.findChild<QMenu*>(list)->findChildren<QAction*>()) {
        if (item->isCheckable() && item->text() == value) {
            item->trigger();
        }
    }
}

// The map where the strokes are made, and the views whose paint ends a round.
struct stroke_target {
    tool_layer& layer;
    qreal zoom;
    std::vector<const paint_counter*> views;
};

struct stroke_times {
    timings whole;
    timings release;
    timings move;
    int missed = 0;  // rounds in which a view did not paint within the deadline
};

// Handles events until every view has been painted since it counted `before`; false when the
// deadline passed first.
inline bool wait_for_paints(const std::vector<const paint_counter*>& views,
                            const std::vector<int>& before) {
    const auto start = clock_type::now();
    QApplication::processEvents();
    const auto painted = [&] {
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (views[i]->count == before[i]) {
                return false;
            }
        }
        return true;
    };
    while (!painted()) {
        if (ms_since(start) > paint_deadline_ms) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Pressed on the first sector, moved over the others, let go on the last: the whole stroke,
// each move, and the release until every view is painted.
inline void time_stroke(const stroke_target& target, const std::vector<int>& sectors,
                        stroke_times& times) {
    const auto start = clock_type::now();
    QTest::mousePress(&target.layer, Qt::LeftButton, {}, centre(sectors.front(), target.zoom));
    for (std::size_t i = 1; i < sectors.size(); ++i) {
        const auto move = clock_type::now();
        QTest::mouseMove(&target.layer, centre(sectors[i], target.zoom));
        QApplication::processEvents();
        times.move.ms.push_back(ms_since(move));
    }
    // The moves paint the views too (the frame of the sector under the pointer follows it):
    // the release's own paints are the next ones.
    std::vector<int> before;
    for (const paint_counter* view : target.views) {
        before.push_back(view->count);
    }
    const auto release = clock_type::now();
    QTest::mouseRelease(&target.layer, Qt::LeftButton, {}, centre(sectors.back(), target.zoom));
    if (!wait_for_paints(target.views, before)) {
        ++times.missed;
    }
    times.release.ms.push_back(ms_since(release));
    times.whole.ms.push_back(ms_since(start));
}

struct tool_times {
    stroke_times path;
    stroke_times fill;
    int filled = 0;
};

// 200 way paths along row K, the way Road and Water by turns so that every stroke changes its
// 30 ways; then rows A to H one type and rows I to P Water, and 200 fills from A1 of its 128
// sectors, Desert and Hills by turns.
inline tool_times time_tools(TForm1& form, const stroke_target& target) {
    editor_document& document = form.document();
    QMenu* menu = form.findChild<map_overlay_layer*>()->context_menu();
    tool_times times;
    std::vector<int> row_k;
    for (int column = 1; column <= grid_size; ++column) {
        row_k.push_back(10 * grid_size + column);
    }
    form.findChild<QAction*>("WayPathTool")->trigger();
    for (int round = 0; round < rounds; ++round) {
        pick(form, menu, "WayForThePath", round % 2 == 0 ? "Road" : "Water");
        time_stroke(target, row_k, times.path);
    }

    std::vector<int> top, bottom;
    for (int sector = 1; sector <= sector_count; ++sector) {
        (sector <= sector_count / 2 ? top : bottom).push_back(sector);
    }
    paint_sector_type(document, bottom, static_cast<std::uint8_t>(get_secinfo("Water")));
    paint_sector_type(document, top, static_cast<std::uint8_t>(get_secinfo("Plains")));
    form.findChild<QAction*>("FillTool")->trigger();
    for (int round = 0; round < rounds; ++round) {
        pick(form, menu, "TypeForTheBrush", round % 2 == 0 ? "Desert" : "Hills");
        time_stroke(target, {1}, times.fill);
    }
    times.filled = static_cast<int>(std::count_if(
        document.sectors().begin(), document.sectors().end(),
        [&](const sector_record& record) { return record.sector_type == get_secinfo("Hills"); }));
    form.findChild<QAction*>("ChooseTool")->trigger();
    return times;
}

inline void print_times(const char* title, tool_times& times) {
    std::printf("%s\n", title);
    print("way path over 16 sectors, whole", times.path.whole);
    print("  its release (step and redraw)", times.path.release);
    print("  one move under way", times.path.move);
    std::printf("  fill of %d sectors:\n", times.filled);
    print("fill, press to redrawn", times.fill.whole);
    if (times.path.missed + times.fill.missed > 0) {
        std::printf("  rounds in which a view did not paint within %.0f ms: %d\n",
                    paint_deadline_ms, times.path.missed + times.fill.missed);
    }
}
}  // namespace tool_strokes
