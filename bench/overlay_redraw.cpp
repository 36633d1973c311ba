// The editor's redraw after an edit on the "Additional Settings" page with the map data
// overlay on: a way picked from its box, until the events it caused have been handled and the
// window painted anew. Measured side by side with the same edit while the overlay is off, so
// the difference is what the overlay adds, and set against one frame at 60 Hz. Runs the real
// window on the offscreen platform (unless another is set), with the default data files.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "bench_window.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/state/interaction.h"
#include "editor/window/main_window.h"
#include "median_ms.h"

namespace {

constexpr int rounds = 300;
constexpr double frame_ms = 1000.0 / 60;

// Median time from a way picked in the box of the shown sector until everything it causes
// has been handled; with `until_painted`, until the overlay has been painted anew too (Qt may
// leave a paint to a later turn of the event loop).
double median_edit_ms(QComboBox* way, const paint_counter* until_painted) {
    return median_ms(rounds, [way, until_painted](int round) {
        const int paints = until_painted ? until_painted->count : 0;
        way->setCurrentIndex(round % 2 == 0 ? 1 : 7);  // "Road", "Water"
        QApplication::processEvents();
        while (until_painted && until_painted->count == paints) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    });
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
    auto* layer = form.findChild<map_overlay_layer*>();
    paint_counter layer_paints;
    layer->installEventFilter(&layer_paints);
    QComboBox* way = form.sector_page.ComboBox3;

    median_edit_ms(way, nullptr);  // fonts and glyphs loaded before the clock runs
    const double off = median_edit_ms(way, nullptr);
    layer->switch_action()->setChecked(true);
    median_edit_ms(way, &layer_paints);
    const double on = median_edit_ms(way, &layer_paints);

    std::printf("redraw after a way is picked on the page, median of %d:\n", rounds);
    std::printf("  overlay off  %8.3f ms\n", off);
    std::printf("  overlay on   %8.3f ms  (the overlay adds %.3f ms, %.1f%% of a 60 Hz frame)\n",
                on, on - off, 100 * (on - off) / frame_ms);

    return 0;
}
