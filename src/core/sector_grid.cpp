#include "core/sector_grid.h"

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

}  // namespace

std::string sector_name(int index) {
    const char letter = static_cast<char>('A' + (index - 1) / grid_size);
    const int column = index % grid_size == 0 ? grid_size : index % grid_size;
    return std::string(1, letter) + std::to_string(column);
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
    const int row = static_cast<int>(y * reciprocal_row_height);
    const int column = static_cast<int>(x * reciprocal_column_width);
    if (row > grid_size || column > grid_size) {
        return -1;
    }
    return (row - 1) * grid_size + column;
}

sector_cell cell_of(int index) {
    const int row = (index - 1) / grid_size + 1;
    const int column = (index - 1) % grid_size + 1;
    return {column * column_width, row * row_height, column_width, row_height};
}

std::optional<hover_label_place> hover_label_at(int x, int y) {
    if (y < row_height || x < column_width || y > 401 || x >= 470) {
        return std::nullopt;
    }
    return hover_label_place{x + label_offset, y + label_offset, sector_name(sector_at(x, y))};
}
