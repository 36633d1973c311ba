#pragma once

// The legend of a map: only what that picture shows. The window's marks of the sector being
// edited and of the sector under the pointer never appear in a rendered picture; a way kind, a
// mark or a tag colour that the map does not use is left out too.

#include <vector>

#include "draw/map_overlay.h"
#include "draw/overlay_legend.h"
#include "lib/map/sector_record.h"

// The entries of the overlay's legend that the map drawn over `reference` uses, in the
// legend's order, and the frame of changed sectors when `changed_shown`; then a stripe for each
// kind of enemies the map holds, and the short name of every type its tags show.
std::vector<legend_entry> picture_legend(const sector_table& sectors, const sector_table& reference,
                                         bool changed_shown);

// The same for the window, whose marks add their own entries (the sector being edited, the one
// under the pointer, the mines and the shown group's sectors), and whose light mode shows no
// tags.
std::vector<legend_entry> window_legend(const sector_table& sectors, const sector_table& reference,
                                        const overlay_marks& marks);
