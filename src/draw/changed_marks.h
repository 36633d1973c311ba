#pragma once

// The sectors a map changed against another (a mod against the default map), framed on the
// map as render draws them.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <vector>

// Unlike every colour of the overlay, so a changed sector reads at a glance; framed in dashes
// between black ones, as no way is drawn.
inline const QColor changed_colour{255, 64, 160};

// Frames each sector 1..256 of `sectors` on `map_area`, which shows the map picture as the
// window's map does (473 × 405; any other size is scaled to it), inside the sector's pixels.
void paint_changed_sectors(QPainter& painter, const QRect& map_area,
                           const std::vector<int>& sectors);
