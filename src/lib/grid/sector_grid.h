#pragma once

#include <optional>
#include <string>

// Sectors are numbered 1..256 row by row: index = (row - 1) * 16 + column.
inline constexpr int sector_count = 256;
inline constexpr int grid_size = 16;

// Direction codes as the pages pass them.
enum direction : int { north = 0, south = 1, east = 2, west = 3 };

inline constexpr const char* no_neighbour = "---";

// A sector's place on the grid: row 1..16 (the letters A..P) and column 1..16.
struct grid_place {
    int row;
    int column;
    bool operator==(const grid_place&) const = default;
};

// The place of sector 1..256.
grid_place place_of_sector(int index);

// True for a place inside the 16 × 16 grid.
bool is_on_grid(grid_place place);

// The index 1..256 of a place on the grid: the inverse of place_of_sector.
int sector_of_place(grid_place place);

// "A1" .. "P16".
std::string sector_name(int index);

// The row letter (the character of code 64 + row) followed by the column in decimal. For a
// place on the grid it is the sector's name; a mine's place is shown so whatever its bytes
// hold.
std::string place_name(grid_place place);

// The place a sector name gives as a user types it: a row letter A..P in either case and a
// column 1..16, written with one digit or two (A9, a09, P16). Nothing for any other text
// (A0, A00, A17, Q1, "A 9", "A").
std::optional<grid_place> parse_sector_name(const std::string& text);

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
