/*
 * Turns a finished pointer stroke, or a fill from one sector, into a single undo step. Strokes
 * first pass through stroke_path; the new ways or types are then set on a copy of the table, which
 * is committed together with the sectors it touched.
 */
#include "editor/document/stroke_operations.h"

#include <algorithm>

#include "editor/document/editor_document.h"
#include "editor/document/sector_steps.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/map_strokes.h"

namespace {

// The path's sectors once each, in the order first met.
std::vector<int> sectors_of(const std::vector<int>& path) {
    // A stroke A1, B1, A1 gives A1, B1, so the step counts no sector twice.
    std::vector<int> sectors;
    for (const int sector : path) {
        if (std::find(sectors.begin(), sectors.end(), sector) == sectors.end()) {
            sectors.push_back(sector);
        }
    }
    return sectors;
}

}  // namespace

void lay_way_path(editor_document& document, const std::vector<int>& visited, std::uint8_t way,
                  bool road_types) {
    const std::vector<int> path = stroke_path(visited);
    if (path.empty()) {
        return;
    }
    sector_table after = document.sectors();
    // Takes the path with its repeats, since each step between two neighbours matters here; only
    // the commit uses the reduced list.
    lay_way(after, path, way);
    bool typed = false;
    if (road_types) {
        for (const int sector : path) {
            // Ground without a road type keeps its type; the step's text mentions road types only
            // if at least one sector had one.
            if (const auto road = road_type_of(after[sector].sector_type)) {
                after[sector].sector_type = *road;
                typed = true;
            }
        }
    }
    commit_sectors(document, after,
                   value_name(way) + " from " + sector_name(path.front()) + " to " +
                       sector_name(path.back()) + (typed ? " with road types" : ""),
                   sectors_of(path));
}

void paint_sector_type(editor_document& document, const std::vector<int>& visited,
                       std::uint8_t type) {
    const std::vector<int> sectors = sectors_of(stroke_path(visited));
    if (sectors.empty()) {
        return;
    }
    sector_table after = document.sectors();
    for (const int sector : sectors) {
        after[sector].sector_type = type;
    }
    commit_sectors(document, after, "Type " + value_name(type) + " on " + sectors_text(sectors),
                   sectors);
}

int fill_sector_type(editor_document& document, int start, std::uint8_t type) {
    // The area is settled before a type changes, because it depends on the types as they stand.
    // The count given back is its whole size, even where the sectors already have `type`.
    const std::vector<int> area = same_type_area(document.sectors(), start);
    sector_table after = document.sectors();
    for (const int sector : area) {
        after[sector].sector_type = type;
    }
    const std::string where =
        area.size() == 1 ? sector_name(start) : sectors_text(area) + " from " + sector_name(start);
    commit_sectors(document, after, "Fill " + where + " with " + value_name(type), area);
    return static_cast<int>(area.size());
}
