#pragma once

#include <array>

// The zooms of the map window, from the map's designed size up; the map data is drawn anew at
// each.
inline constexpr std::array<double, 5> map_zooms = {1, 1.5, 2, 3, 4};
// The zoom the map window first opens at.
inline constexpr double first_map_zoom = 2;

// The zoom `steps` steps up from `zoom` (down when negative), kept within the steps. A zoom
// that is no step (read from a settings file) counts as the nearest step.
double map_zoom_step(double zoom, int steps);
