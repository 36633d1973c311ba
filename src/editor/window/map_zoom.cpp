/*
 * Turns a zoom and a count of steps into one of the fixed zooms, by finding the nearest one and
 * moving on from there.
 */
#include "editor/window/map_zoom.h"

#include <algorithm>
#include <cmath>

double map_zoom_step(double zoom, int steps) {
    int nearest = 0;
    for (int step = 1; step < static_cast<int>(map_zooms.size()); ++step) {
        // Strictly nearer, so a tie keeps the lower zoom: 2.5 counts as 2.
        if (std::abs(map_zooms[static_cast<std::size_t>(step)] - zoom) <
            std::abs(map_zooms[static_cast<std::size_t>(nearest)] - zoom)) {
            nearest = step;
        }
    }
    const int last = static_cast<int>(map_zooms.size()) - 1;
    // Clamped at both ends: from 2 (index 2), 5 steps up give index 7, held at 4, so zoom 4.
    return map_zooms[static_cast<std::size_t>(std::clamp(nearest + steps, 0, last))];
}
