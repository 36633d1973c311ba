#include "draw/picture_legend.h"

#include <algorithm>
#include <array>

#include "draw/changed_marks.h"
#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/way_findings.h"
#include "lib/map/ways.h"

namespace {

// What of the overlay a map shows.
struct shown_looks {
    std::array<bool, way_kind_count> ways{};
    std::array<bool, terrain_count> tags{};
    bool disagreeing = false;
    bool edge_differs = false;
};

shown_looks looks_of(const sector_table& sectors, const sector_table& reference) {
    shown_looks shown;
    for (int sector = 1; sector <= sector_count; ++sector) {
        shown.tags[static_cast<std::size_t>(look_of_type(sectors[sector].sector_type).ground)] =
            true;
        for (const int direction : {north, south, east, west}) {
            const auto kind = look_of_type(way_towards(sectors[sector], direction)).kind;
            shown.ways[static_cast<std::size_t>(kind)] = true;
            shown.disagreeing = shown.disagreeing || way_disagrees(sectors, sector, direction);
            shown.edge_differs =
                shown.edge_differs || edge_way_differs(sectors, reference, sector, direction);
        }
    }
    return shown;
}

bool is_shown(const legend_entry& entry, const shown_looks& shown) {
    const auto style = static_cast<std::size_t>(entry.style);
    switch (entry.sample) {
        case legend_sample::way:
            return shown.ways[style];
        case legend_sample::tag:
            return shown.tags[style];
        case legend_sample::mark:
            return entry.colour == disagreeing_colour ? shown.disagreeing : shown.edge_differs;
        case legend_sample::frame:
            return false;  // the window's marks of the sector being edited and under the pointer
    }
    return false;
}

}  // namespace

std::vector<legend_entry> picture_legend(const sector_table& sectors, const sector_table& reference,
                                         bool changed_shown) {
    const shown_looks shown = looks_of(sectors, reference);
    std::vector<legend_entry> entries;
    for (const legend_entry& entry : overlay_legend()) {
        if (is_shown(entry, shown)) {
            entries.push_back(entry);
        }
        // Changed sectors are framed like the window's marked sectors: their entry stands
        // where the window's frames stand.
        if (changed_shown && entry.sample == legend_sample::frame &&
            entry.colour == hovered_colour) {
            entries.push_back({legend_sample::frame, 0, changed_colour, "changed sector"});
        }
    }
    return entries;
}
