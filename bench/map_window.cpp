// The map's tools used in the map window at zoom 2, with the map data drawn in both views (the
// editor's overlay switched on, the map window's always drawn): a way path dragged across 16
// sectors (K1 to K16) and a fill of 128 sectors, each timed from the press until both views
// have been painted after the release, and each move of a stroke. Beside them, in the same run
// and the same way, the strokes on the editor's map alone once the map window is closed: the
// yardstick. Median and worst of 200 rounds each.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "bench_window.h"
#include "editor/form/map_view.h"
#include "editor/map/map_data_layer.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/tool_layer.h"
#include "editor/window/main_window.h"
#include "editor/window/map_window.h"
#include "tool_strokes.h"

int main(int argc, char* argv[]) {
    use_offscreen_desktop_unless_set();
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> window = window_on_sector_page();
    if (!window) {
        return 1;
    }
    TForm1& form = *window;
    paint_counter editor_paints;
    show_overlay_counting(form, editor_paints);

    // The map window as the user opens it, at its first zoom, showing its whole map.
    form.findChild<QAction*>("OpenMapWindow")->trigger();
    auto* opened = form.findChild<map_window*>();
    if (opened == nullptr || !QTest::qWaitForWindowExposed(opened)) {
        return 1;
    }
    map_window& shown_window = *opened;
    paint_counter window_paints;
    shown_window.findChild<map_data_layer*>("MapWindowData")->installEventFilter(&window_paints);
    // The tools' layer of each map is made when a tool is first picked.
    form.findChild<QAction*>("WayPathTool")->trigger();
    QApplication::processEvents();
    tool_layer* window_layer = shown_window.map().findChild<tool_layer*>();
    tool_layer* editor_layer = form.Image1->findChild<tool_layer*>();
    if (window_layer == nullptr || editor_layer == nullptr) {
        return 1;
    }
    const QSize visible = shown_window.map().visibleRegion().boundingRect().size();

    tool_strokes::tool_times in_window = tool_strokes::time_tools(
        form, {*window_layer, shown_window.zoom(), {&editor_paints, &window_paints}});
    shown_window.close();
    QApplication::processEvents();
    tool_strokes::tool_times alone =
        tool_strokes::time_tools(form, {*editor_layer, 1, {&editor_paints}});

    std::printf(
        "map window at zoom %g (%d x %d of its map shown), overlay on in both views, "
        "%d rounds each:\n",
        shown_window.zoom(), visible.width(), visible.height(), tool_strokes::rounds);
    tool_strokes::print_times("strokes in the map window, until both views are painted:",
                              in_window);
    tool_strokes::print_times(
        "the same on the editor's map alone, the map window closed (yardstick):", alone);
    return 0;
}
