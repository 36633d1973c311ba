/*
 * Turns a world into the contents of the default data files. The map records go straight to disk
 * through the library's writer, while the other functions return bytes for the caller to save. The
 * tables filled here count from 1 and the world's groups and mines from 0, so those loops shift
 * the index by one. The ways of a sector are not stored in the world: they are derived from its
 * own ground, the neighbour's ground and the road links.
 */
#include "default_files.h"

#include <algorithm>

#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/hmk_error.h"
#include "lib/map/map_data.h"
#include "lib/text/text_helpers.h"

namespace {

// On equal roughness the first argument wins. way_of passes the sector being left first, so
// between two different grounds of the same roughness each direction takes the ground it starts
// from.
const ground& rougher(const ground& a, const ground& b) {
    return a.roughness >= b.roughness ? a : b;
}

int type_of_code(const world& w, const std::string& code) {
    return w.legend.at(code).type;
}

}  // namespace

// The last entry of grounds stands in for the missing neighbour, so that list must not be empty
// and must keep its roughest ground last.
int way_of(const world& w, int sector, int direction) {
    const auto neighbour = neighbour_index(sector, direction);
    if (!neighbour) {
        // Nobody leaves the map: the edge is the roughest ground there is.
        return type_of_code(w, w.grounds.back().code);
    }
    // The rougher side sets the way in both directions. A road link does not change which ground
    // counts, only which of its two codes is looked up.
    const ground& ground = rougher(w.ground_of(sector), w.ground_of(*neighbour));
    if (w.joined_by_road(sector, *neighbour)) {
        return type_of_code(w, ground.road);
    }
    return type_of_code(w, ground.code);
}

void write_default_map_data(const world& w, const std::string& path) {
    // The library's own writer, so the file has exactly the layout the editor reads.
    sector_table sectors;
    for (int sector = 1; sector <= sector_count; ++sector) {
        const auto at = static_cast<std::size_t>(sector);
        auto way = [&](int direction) {
            return static_cast<std::uint8_t>(way_of(w, sector, direction));
        };
        // yellow, red and black are indexed by the sector number itself, so they need sector_count
        // + 1 entries. The casts keep one byte: 256 would be stored as 0.
        sectors[sector] = {
            .sector_type = static_cast<std::uint8_t>(w.entry_of(sector).type),
            .way_north = way(north),
            .way_east = way(east),
            .way_south = way(south),
            .way_west = way(west),
            .yellow_shirts = static_cast<std::uint8_t>(w.yellow[at]),
            .red_shirts = static_cast<std::uint8_t>(w.red[at]),
            .black_shirts = static_cast<std::uint8_t>(w.black[at]),
            .extra = 0,
        };
    }
    if (!write_map_data_file(path, sectors)) {
        throw hmk_error("cannot write " + path);
    }
}

bytes enemy_defaults_bytes(const world& w) {
    enemy_group_table groups = labelled_enemy_groups();
    for (int group = 1; group <= enemy_group_count; ++group) {
        const auto& values = w.groups[static_cast<std::size_t>(group - 1)];
        const std::array<int, page_value_count> edited = {values.attack,        values.black,
                                                          values.red,           values.yellow,
                                                          values.reinforcement, values.enemies};
        // The order of edited is the order in the record: attack lands at first_page_value and
        // enemies five bytes after it. The other bytes keep what labelled_enemy_groups gave them.
        for (std::size_t i = 0; i < edited.size(); ++i) {
            groups[group].data[first_page_value + i] = static_cast<std::uint8_t>(edited[i]);
        }
    }
    return enemy_block_bytes(groups);
}

bytes mine_defaults_bytes(const world& w) {
    mine_table mines;
    for (int mine = 1; mine <= mine_count; ++mine) {
        const auto& values = w.mines[static_cast<std::size_t>(mine - 1)];
        const grid_place place = place_of_sector(values.sector);
        mines[mine] = {place.column, 0, place.row, 0, values.town, 0, decimal_text(values.income)};
    }
    bytes result = mine_block_bytes(mines);
    const auto incomes = income_block_bytes(mines).value();
    result.insert(result.end(), incomes.begin(), incomes.end());
    return result;
}

bytes payload_bytes(const std::string& marker) {
    std::size_t size = 0;
    for (int build = 1; build <= build_count; ++build) {
        for (int entry = 1; entry <= patch_entry_count; ++entry) {
            const auto patch = patch_entry_of(build, entry);
            // Entries of length 0 must not stretch the file. A range at offset 100 with length 20
            // needs 120 bytes, and the largest such end becomes the size.
            if (patch.length > 0) {
                size = std::max(size, static_cast<std::size_t>(patch.source_offset + patch.length));
            }
        }
    }
    bytes result(size, 0);
    for (int build = 1; build <= build_count; ++build) {
        // The marker is copied without a terminating zero; the zeros already in the buffer follow
        // it. The copy goes by the marker's length, so the marker has to fit its range.
        const auto marker_range = patch_entry_of(build, marker_entry_of(build));
        std::copy(marker.begin(), marker.end(),
                  result.begin() + static_cast<std::ptrdiff_t>(marker_range.source_offset));
    }
    return result;
}
