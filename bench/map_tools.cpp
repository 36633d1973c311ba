// The map's tools in the real window, with the map data overlay on: a way path dragged across
// 16 sectors and a fill of 128 sectors, each timed from the press until its events are handled
// and the overlay has been painted anew, against a 60 Hz frame; beside them the release alone
// (the step made and drawn) and one move of a stroke (its sector shown under way). Median and
// worst of many rounds (tool_strokes.h).
#include <QAction>
#include <QApplication>
#include <cstdio>

#include "bench_window.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/tool_layer.h"
#include "editor/window/main_window.h"
#include "tool_strokes.h"

int main(int argc, char* argv[]) {
    use_offscreen_unless_set();
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> window = window_on_sector_page();
    if (!window) {
        return 1;
    }
    TForm1& form = *window;
    paint_counter paints;
    show_overlay_counting(form, paints);
    // The tools' layer is made when a tool is first picked.
    form.findChild<QAction*>("WayPathTool")->trigger();
    auto* layer = form.findChild<tool_layer*>("MapTool");
    if (layer == nullptr) {
        return 1;
    }
    tool_strokes::tool_times times = tool_strokes::time_tools(form, {*layer, 1, {&paints}});
    std::printf("map tools, overlay on, %d rounds each:\n", tool_strokes::rounds);
    tool_strokes::print_times("strokes on the editor's map:", times);
    return 0;
}
