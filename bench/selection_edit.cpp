// Every sector chosen, its type changed on the page, the change undone and redone: how long
// each takes in the real window until its events are handled and the map data overlay has
// been painted anew, against a 60 Hz frame. Median and worst of many rounds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_window.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/window/main_window.h"
#include "frame_timings.h"

namespace {

constexpr int rounds = 200;

// The time from `act` until its events are handled and the overlay has been painted anew.
double until_painted(const paint_counter& paints, const std::function<void()>& act) {
    const int before = paints.count;
    const auto start = std::chrono::steady_clock::now();
    act();
    wait_for_paint(paints, before);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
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
    paint_counter paints;
    show_overlay_counting(form, paints);
    QComboBox* type = form.sector_page.ComboBox1;
    QAction* undo = form.findChild<QAction*>("UndoData");
    QAction* redo = form.findChild<QAction*>("RedoData");

    until_painted(paints, [&] { form.findChild<QAction*>("SelectAllSectors")->trigger(); });
    timings change, undone, redone;
    for (int round = 0; round < rounds; ++round) {
        // Desert and Hills by turns, picked as the user picks them from the list.
        const QString name = round % 2 == 0 ? "Desert" : "Hills";
        change.ms.push_back(until_painted(paints, [&] {
            type->setCurrentIndex(type->findText(name));
            emit type->textActivated(name);
        }));
        undone.ms.push_back(until_painted(paints, [&] { undo->trigger(); }));
        redone.ms.push_back(until_painted(paints, [&] { redo->trigger(); }));
    }
    std::printf("all 256 sectors chosen, overlay on, %d rounds:\n", rounds);
    print("type changed on the page", change);
    print("undo", undone);
    print("redo", redone);
    return 0;
}
