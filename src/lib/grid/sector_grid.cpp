#include "lib/grid/sector_grid.h"

namespace {

// Rows are 23.7 pixels high and columns 27.8 wide; the bands above the first row and left
// of the first column hold the strips with the column numbers and row letters.
constexpr double row_height = 23.7;
constexpr double column_width = 27.8;
constexpr double reciprocal_row_height = 0.0421940928270042194;
constexpr double reciprocal_column_width = 0.0359712230215827338;

// The map image lies at 8, 8 of the window; the label sits 12 pixels right of and below
// the pointer.
constexpr int label_offset = 20;

// The grid's row and column of a pixel, by truncation, before the bands are looked at.
int row_of(int y) {
    return static_cast<int>(y * reciprocal_row_height);
}
int column_of(int x) {
    return static_cast<int>(x * reciprocal_column_width);
}

// The first pixel whose row (or column) is `line` or more. The start is only a guess from
// the band's size; the steps make the answer follow the truncation rule exactly.
int first_pixel_of(int line, double band, int (*line_of)(int)) {
    int pixel = static_cast<int>(line * band);
    while (pixel > 0 && line_of(pixel - 1) >= line) {
        --pixel;
    }
    while (line_of(pixel) < line) {
        ++pixel;
    }
    return pixel;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

grid_place place_of_sector(int index) {
    return {(index - 1) / grid_size + 1, (index - 1) % grid_size + 1};
}

bool is_on_grid(grid_place place) {
    return place.row >= 1 && place.row <= grid_size && place.column >= 1 &&
           place.column <= grid_size;
}

int sector_of_place(grid_place place) {
    return (place.row - 1) * grid_size + place.column;
}

std::string sector_name(int index) {
    return place_name(place_of_sector(index));
}

std::string place_name(grid_place place) {
    std::string name(1, static_cast<char>('@' + place.row));
    name += std::to_string(place.column);
    return name;
}

std::optional<grid_place> parse_sector_name(const std::string& text) {
    if (text.size() < 2 || text.size() > 3) {
        return std::nullopt;
    }
    const char letter = text[0];
    int row = 0;
    if (letter >= 'A' && letter <= 'P') {
        row = letter - 'A' + 1;
    } else if (letter >= 'a' && letter <= 'p') {
        row = letter - 'a' + 1;
    } else {
        return std::nullopt;
    }
    if (!is_digit(text[1]) || (text.size() == 3 && !is_digit(text[2]))) {
        return std::nullopt;
    }
    const int column = text.size() == 2 ? text[1] - '0' : (text[1] - '0') * 10 + (text[2] - '0');
    if (column < 1 || column > grid_size) {
        return std::nullopt;
    }
    return grid_place{row, column};
}

std::optional<int> neighbour_index(int index, int direction) {
    switch (direction) {
        case north:
            return index <= grid_size ? std::nullopt : std::optional(index - grid_size);
        case south:
            return index > sector_count - grid_size ? std::nullopt
                                                    : std::optional(index + grid_size);
        case east:
            return index % grid_size == 0 ? std::nullopt : std::optional(index + 1);
        case west:
            return index % grid_size == 1 ? std::nullopt : std::optional(index - 1);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> neighbour_name(int index, int direction) {
    if (direction < north || direction > west) {
        return std::nullopt;
    }
    const auto neighbour = neighbour_index(index, direction);
    return neighbour ? sector_name(*neighbour) : std::string(no_neighbour);
}

int sector_at(int x, int y) {
    if (y < row_height || x < column_width) {
        return -1;
    }
    const int row = row_of(y);
    const int column = column_of(x);
    if (row > grid_size || column > grid_size) {
        return -1;
    }
    return (row - 1) * grid_size + column;
}

sector_pixels pixels_of_sector(int index) {
    const int row = (index - 1) / grid_size + 1;
    const int column = (index - 1) % grid_size + 1;
    return {first_pixel_of(column, column_width, column_of),
            first_pixel_of(row, row_height, row_of),
            first_pixel_of(column + 1, column_width, column_of) - 1,
            first_pixel_of(row + 1, row_height, row_of) - 1};
}

std::optional<hover_label_place> hover_label_at(int x, int y) {
    if (y < row_height || x < column_width || y > 401 || x >= 470) {
        return std::nullopt;
    }
    return hover_label_place{x + label_offset, y + label_offset, sector_name(sector_at(x, y))};
}
