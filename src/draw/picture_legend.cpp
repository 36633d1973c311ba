/*
 * Builds a map's legend by scanning its sectors for the looks in use and filtering the overlay's
 * fixed legend by them. The scan's flags and the window's marks decide which fixed entries stay,
 * while entries that depend on the map's contents are appended or slipped in between. Rendered
 * pictures and the window share this one path and differ only in the marks and the changed flag
 * they pass.
 */
#include "draw/picture_legend.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "draw/changed_marks.h"
#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/neighbours.h"
#include "lib/map/way_findings.h"
#include "lib/map/ways.h"

namespace {

// What of the overlay a map shows.
struct shown_looks {
    // Both arrays are indexed by the enum's own value, so their sizes must grow with way_kind and
    // terrain; unknown values have a slot too.
    std::array<bool, way_kind_count> ways{};
    std::array<bool, terrain_count> tags{};
    bool disagreeing = false;
    bool edge_differs = false;
};

// One pass over sectors 1..sector_count and their four ways. The reference map matters only for
// the ways off the map's edge.
shown_looks looks_of(const sector_table& sectors, const sector_table& reference) {
    shown_looks shown;
    for (int sector = 1; sector <= sector_count; ++sector) {
        shown.tags[static_cast<std::size_t>(look_of_type(sectors[sector].sector_type).ground)] =
            true;
        for (const int direction : {north, south, east, west}) {
            const auto kind = look_of_type(way_towards(sectors[sector], direction)).kind;
            shown.ways[static_cast<std::size_t>(kind)] = true;
            // Once a flag is set, the short circuit skips the comparison for the remaining ways,
            // and a later agreeing way cannot clear it.
            shown.disagreeing = shown.disagreeing || way_disagrees(sectors, sector, direction);
            shown.edge_differs =
                shown.edge_differs || edge_way_differs(sectors, reference, sector, direction);
        }
    }
    return shown;
}

// Which of the window's frames are drawn: none in a rendered picture.
struct shown_frames {
    bool current = false;
    bool hovered = false;
};

bool is_shown(const legend_entry& entry, const shown_looks& shown, const shown_frames& frames) {
    // The style serves as an array index for ways and tags only, so those entries must hold a
    // valid way_kind or terrain value; marks and frames are told apart by colour instead.
    const auto style = static_cast<std::size_t>(entry.style);
    switch (entry.sample) {
        case legend_sample::way:
            return shown.ways[style];
        case legend_sample::tag:
            return shown.tags[style];
        case legend_sample::mark:
            return entry.colour == disagreeing_colour ? shown.disagreeing : shown.edge_differs;
        case legend_sample::frame:
            return entry.colour == current_colour ? frames.current : frames.hovered;
        // The other samples depend on the map or the marks and are added directly by the functions
        // below, without this check.
        default:
            return false;
    }
}

// The kinds of enemies the map holds, each with its stripe.
void add_enemy_kinds(std::vector<legend_entry>& entries, const sector_table& sectors) {
    // Pointers to members let one loop count all three fields. The order here must match the
    // colours below, since both are read with the same index.
    const std::pair<std::uint8_t sector_record::*, const char*> kinds[] = {
        {&sector_record::yellow_shirts, "yellow shirts"},
        {&sector_record::red_shirts, "red shirts"},
        {&sector_record::black_shirts, "black shirts"},
    };
    const QColor colours[] = {yellow_shirts_colour, red_shirts_colour, black_shirts_colour};
    bool any = false;
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        for (int sector = 1; sector <= sector_count; ++sector) {
            if (sectors[sector].*kinds[kind].first > 0) {
                // The heading for the sum goes in once, before the first stripe: a map with red
                // shirts alone gets "enemies, their sum" and then "red shirts", and a map without
                // enemies gets neither.
                if (!any) {
                    entries.push_back({legend_sample::count, 0, QColor(), "enemies, their sum"});
                    any = true;
                }
                entries.push_back(
                    {legend_sample::stripe, 0, colours[kind], QString(kinds[kind].second)});
                // One sector with this kind is enough; going on would add the same stripe again.
                break;
            }
        }
    }
}

// Every type the tags show, by its short name, in the order of the types.
void add_tag_names(std::vector<legend_entry>& entries, const sector_table& sectors) {
    // The set drops repeats and sorts by value: types 7, 2, 7 give entries for 2 and then 7.
    std::set<int> types;
    for (int sector = 1; sector <= sector_count; ++sector) {
        types.insert(sectors[sector].sector_type);
    }
    for (const int type : types) {
        entries.push_back(
            {legend_sample::named_tag, type, QColor(), QString::fromStdString(type_name_of(type))});
    }
}

std::vector<legend_entry> shown_legend(const sector_table& sectors, const sector_table& reference,
                                       const overlay_marks& marks, bool changed_shown) {
    const shown_looks shown = looks_of(sectors, reference);
    // Sector numbers start at 1, so 0 means that no sector is marked.
    const shown_frames frames{marks.current != 0, marks.hovered != 0};
    std::vector<legend_entry> entries;
    for (const legend_entry& entry : overlay_legend()) {
        // Light mode draws no tags, so their colours are left out even when the map has such
        // terrain.
        if (entry.sample == legend_sample::tag && marks.light) {
            continue;
        }
        if (is_shown(entry, shown, frames)) {
            entries.push_back(entry);
        }
        // Changed sectors and the group's are framed like the window's marked sectors: their
        // entries stand where the window's frames stand.
        if (entry.sample == legend_sample::frame && entry.colour == hovered_colour) {
            // Reached at the hovered frame's place in the fixed legend even if that entry was
            // itself dropped, so these entries appear with no sector under the pointer. They
            // depend on the overlay legend holding that entry.
            if (changed_shown) {
                entries.push_back({legend_sample::frame, 0, changed_colour, "changed sector"});
            }
            if (!marks.group_sectors.empty()) {
                entries.push_back({legend_sample::frame, 0, group_colour, "sector of the group"});
            }
            if (!marks.mines.empty()) {
                entries.push_back({legend_sample::mine, 0, QColor(), "mine, its income"});
            }
        }
    }
    if (!marks.light) {
        add_enemy_kinds(entries, sectors);
        add_tag_names(entries, sectors);
    }
    return entries;
}

}  // namespace

std::vector<legend_entry> picture_legend(const sector_table& sectors, const sector_table& reference,
                                         bool changed_shown) {
    // Default marks stand in for the window's state, so the frames of the edited and hovered
    // sectors stay out of a rendered picture.
    return shown_legend(sectors, reference, {}, changed_shown);
}

std::vector<legend_entry> window_legend(const sector_table& sectors, const sector_table& reference,
                                        const overlay_marks& marks) {
    // The window passes false, so its legend has no entry for changed sectors.
    return shown_legend(sectors, reference, marks, false);
}
