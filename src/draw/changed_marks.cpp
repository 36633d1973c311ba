/*
 * Moves and scales the painter so that coordinates of the map image land on the given area, frames
 * the listed sectors there and then restores the painter.
 */
#include "draw/changed_marks.h"

#include "draw/overlay_style.h"
#include "lib/grid/sector_grid.h"

void paint_changed_sectors(QPainter& painter, const QRect& map_area,
                           const std::vector<int>& sectors) {
    painter.save();
    painter.translate(map_area.topLeft());
    painter.scale(map_area.width() / double(map_image_width),
                  map_area.height() / double(map_image_height));
    for (const int sector : sectors) {
        paint_sector_frame(painter, sector, changed_colour, 2, frame_line::dashed);
    }
    painter.restore();
}
