#pragma once

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_window.h"

// Times of one kind of action in the window, in milliseconds, set against a 60 Hz frame.
inline constexpr double frame_ms = 1000.0 / 60;

struct timings {
    std::vector<double> ms;
    double median() {
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        return ms[ms.size() / 2];
    }
    double worst() const { return *std::max_element(ms.begin(), ms.end()); }
};

// One line: the median with its share of a frame, and the worst.
inline void print(const char* what, timings& t) {
    const double median = t.median();
    std::printf("  %-34s median %7.3f ms (%5.1f%% of a frame), worst %7.3f ms\n", what, median,
                100 * median / frame_ms, t.worst());
}

// Handles events until the widget `paints` counts has been painted since it counted `before`.
inline void wait_for_paint(const paint_counter& paints, int before) {
    QApplication::processEvents();
    while (paints.count == before) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
