#pragma once

// Where the overlay's badges stand, in the map picture's pixels (473 × 405): inside the grid of
// sectors, and none over another.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "lib/grid/sector_grid.h"

// The enemies' badge of a sector: below its tag, right of its way south, but inside its own
// columns, so that it never reaches the next sector's badge, and above the picture's bottom
// edge, which the badges of row P would cross. `size` leaves out the badge's frame of one pixel.
QRect enemy_badge_place(const sector_pixels& span, QPoint centre, QSize size);

// A mine's badge centred on its sector, a little above the middle, so that it keeps clear of
// the sector's enemies' badge.
QRect mine_badge_centred(QPoint centre, QSize size);

// The mines' badges moved apart where they would cover one another (mines in neighbouring
// sectors of a row, or in one sector), each by as little as it takes, and kept inside the grid.
std::vector<QRect> spread_mine_badges(std::vector<QRect> badges);
