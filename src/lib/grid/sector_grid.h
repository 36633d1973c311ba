#pragma once

#include <optional>
#include <string>

// Sectors are numbered 1..256 row by row: index = (row - 1) * 16 + column.
inline constexpr int sector_count = 256;
inline constexpr int grid_size = 16;

// Direction codes as the pages pass them.
enum direction : int { north = 0, south = 1, east = 2, west = 3 };

inline constexpr const char* no_neighbour = "---";

// "A1" .. "P16".
std::string sector_name(int index);

// The neighbouring sector's index in a direction, or nothing at the map's edge or for an
// unknown direction code.
std::optional<int> neighbour_index(int index, int direction);

// The neighbour's name, "---" at the edge. Unknown direction codes give nothing, so the
// caller's text stays as it was.
std::optional<std::string> neighbour_name(int index, int direction);

// The sector under a point in the map image's client coordinates, or -1 (the strips' bands
// and the bottom rows below the grid).
int sector_at(int x, int y);

// The map image as the window shows it; the grid's pixel rules are given for this size.
inline constexpr int map_image_width = 473;
inline constexpr int map_image_height = 405;

// The pixels of the map image that sector_at gives a sector for: columns left..right and
// rows top..bottom, both inclusive. Whatever is drawn over a sector uses these, so it lines
// up with what a click there picks.
struct sector_pixels {
    int left;
    int top;
    int right;
    int bottom;
};
sector_pixels pixels_of_sector(int index);

// Where the hover label stands for a pointer position in the map image; nothing when it is
// hidden there. Positions are in the window's client coordinates.
struct hover_label_place {
    int left;
    int top;
    std::string caption;
};
std::optional<hover_label_place> hover_label_at(int x, int y);
