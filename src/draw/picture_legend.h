#pragma once

// The legend under a rendered map: only what that picture shows. The window's marks of the
// sector being edited and of the sector under the pointer never appear in a picture; a way
// kind, a mark or a tag colour that the map does not use is left out too.

#include <vector>

#include "draw/overlay_legend.h"
#include "lib/map/sector_record.h"

// The entries of the overlay's legend that the map drawn over `reference` uses, in the
// legend's order, and the frame of changed sectors when `changed_shown`.
std::vector<legend_entry> picture_legend(const sector_table& sectors, const sector_table& reference,
                                         bool changed_shown);
