/*
 * Builds a world from four text files and checks them against each other on the way. read_world
 * hands one world object to the section readers in turn, and the later ones test their lines
 * against what the earlier ones stored: the legend leans on the grounds, the grid of types on the
 * legend, the roads on both and the mines on the towns. A mistake is thrown as source_error, so a
 * caller never gets a half-filled world. Afterwards ground_of and joined_by_road answer from the
 * stored tables.
 */
#include "world.h"

#include <algorithm>

#include "lib/exe/basic_data.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"
#include "source_text.h"

namespace {

std::uint32_t colour_at(const source_line& line, const std::string& word) {
    // These tests come first so that stoul gets exactly six hex digits and can neither throw nor
    // stop early: "#00ff10" becomes 0x00ff10, which is 65296.
    if (word.size() != 7 || word.front() != '#' ||
        word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        fail_at(line, "\"" + word + "\" is no colour (#rrggbb)");
    }
    return static_cast<std::uint32_t>(std::stoul(word.substr(1), nullptr, 16));
}

int type_named(const source_line& line, const std::string& name) {
    const auto found = std::find(sector_type_names.begin(), sector_type_names.end(), name);
    if (found == sector_type_names.end()) {
        fail_at(line, "\"" + name + "\" is no sector type of the editor");
    }
    return static_cast<int>(found - sector_type_names.begin());
}

// Only the four straight directions count; sectors that touch at a corner are no neighbours, for
// roads and for mines alike.
bool are_neighbours(int a, int b) {
    for (const int direction : {north, south, east, west}) {
        if (neighbour_index(a, direction) == b) {
            return true;
        }
    }
    return false;
}

void read_grounds(const source_file& file, world& result) {
    for (const auto& line : file.section("grounds")) {
        const auto words = words_of(line.text);
        if (words.size() != 4) {
            fail_at(line, "a ground needs four words: code, colour, road and pattern");
        }
        // The order of the lines is the ranking: the first ground gets roughness 0, the third 2.
        // read_roads compares these numbers, so moving a line in [grounds] can change which road a
        // link needs.
        const int roughness = static_cast<int>(result.grounds.size());
        result.grounds.push_back({words[0], colour_at(line, words[1]),
                                  words[2] == "-" ? "" : words[2], words[3], roughness});
    }
}

void read_legend(const source_file& file, world& result) {
    std::set<int> types;
    for (const auto& line : file.section("legend")) {
        const auto words = words_of(line.text);
        if (words.size() < 4) {
            fail_at(line, "a legend line needs a code, a ground, a mark and a type name");
        }
        // The type name is the rest of the line and not a single word, so a name with blanks in it
        // stays whole.
        const legend_entry entry{words[0], words[1], words[2] == "-" ? "" : words[2],
                                 type_named(line, text_after_words(line.text, 3))};
        if (!result.legend.emplace(entry.code, entry).second) {
            fail_at(line, "the code " + entry.code + " stands twice in the legend");
        }
        if (!types.insert(entry.type).second) {
            fail_at(line, "this sector type has a code already");
        }
        const bool known_ground =
            std::any_of(result.grounds.begin(), result.grounds.end(),
                        [&](const ground& g) { return g.code == entry.ground; });
        if (!known_ground) {
            fail_at(line, entry.ground + " is no ground of [grounds]");
        }
    }
    // Runs after the loop, because the codes of a ground may stand anywhere in the legend. A
    // ground without a road needs only its own code.
    for (const auto& g : result.grounds) {
        if (!result.legend.contains(g.code) ||
            (!g.road.empty() && !result.legend.contains(g.road))) {
            throw source_error(file.name + ": the ground " + g.code +
                               " or its road has no code in [legend]");
        }
    }
}

// A 16 × 16 grid: a header of the column numbers, then the rows A to P, each led by its
// letter. Each cell goes through `take`, given the sector index.
template <typename Take>
void read_grid(const source_file& file, const std::string& title, Take take) {
    const auto& lines = file.section(title);
    if (lines.size() != grid_size + 1) {
        throw source_error(file.name + ": [" + title +
                           "] needs the column numbers and 16 rows, A to P");
    }
    const auto header = words_of(lines[0].text);
    for (int column = 1; column <= grid_size; ++column) {
        if (header.size() != grid_size || header[column - 1] != std::to_string(column)) {
            fail_at(lines[0], "the grid must begin with the column numbers 1 to 16");
        }
    }
    for (int row = 1; row <= grid_size; ++row) {
        const auto& line = lines[static_cast<std::size_t>(row)];
        const auto words = words_of(line.text);
        if (words.size() != grid_size + 1 || words[0] != std::string(1, char('A' + row - 1))) {
            fail_at(line, "row " + std::string(1, char('A' + row - 1)) +
                              " needs its letter and 16 cells");
        }
        for (int column = 1; column <= grid_size; ++column) {
            // words[0] is the row letter, so column 1 is words[1]. The cell C5 gets sector (3 - 1)
            // * 16 + 5 = 37.
            take(line, (row - 1) * grid_size + column, words[column]);
        }
    }
}

void read_towns(const source_file& file, world& result) {
    for (const auto& line : file.section("towns")) {
        const auto colon = line.text.find(':');
        const std::string name = line.text.substr(0, colon);
        // The search starts behind entry 0, so the index of a town is at least 1. Without a colon
        // `name` is the whole line, and the test below refuses it even if it is a town name.
        const auto found = std::find(town_names.begin() + 1, town_names.end(), name);
        if (colon == std::string::npos || found == town_names.end()) {
            fail_at(line, "a town line is a name of the editor's town list, \":\", sectors");
        }
        town t{name, static_cast<int>(found - town_names.begin()), {}};
        for (const auto& word : words_of(line.text.substr(colon + 1))) {
            t.sectors.push_back(sector_at_line(line, word));
        }
        if (t.sectors.empty()) {
            fail_at(line, name + " stands nowhere");
        }
        result.towns.push_back(t);
    }
}

void read_roads(const source_file& file, world& result) {
    std::set<int> on_road;
    for (const auto& line : file.section("roads")) {
        const auto colon = line.text.find(':');
        if (colon == std::string::npos) {
            fail_at(line, "a road line is a name, \":\", then its sectors");
        }
        // 0 marks the start of a road, which works because sectors count from 1. The first sector
        // is thus noted but not linked.
        int previous = 0;
        for (const auto& word : words_of(line.text.substr(colon + 1))) {
            const int sector = sector_at_line(line, word);
            if (previous != 0) {
                if (!are_neighbours(previous, sector)) {
                    fail_at(line, "the road jumps from " + sector_name(previous) + " to " + word +
                                      ", which are no neighbours");
                }
                // The rougher of the two grounds decides. Where roughness 1 meets 3, the link
                // needs the road of the ground ranked 3; if that one has none, the line is
                // refused, whatever the other offers.
                const auto& rough = std::max(
                    result.ground_of(previous), result.ground_of(sector),
                    [](const ground& a, const ground& b) { return a.roughness < b.roughness; });
                if (rough.road.empty()) {
                    fail_at(line, "no road runs between " + sector_name(previous) + " and " + word);
                }
                // The smaller index goes first, the form that joined_by_road looks up: a step from
                // A2 to A1 is kept as (1, 2).
                result.road_links.emplace(std::min(previous, sector), std::max(previous, sector));
            }
            on_road.insert(sector);
            previous = sector;
        }
    }
    // The reverse check: a sector with a road code must have been named by some road line. A
    // ground without a road has an empty road code, which matches no sector, since the codes in
    // the grid are words.
    for (int sector = 1; sector <= sector_count; ++sector) {
        const auto& code = result.codes[sector];
        const bool road_type = std::any_of(result.grounds.begin(), result.grounds.end(),
                                           [&](const ground& g) { return g.road == code; });
        if (road_type && !on_road.contains(sector)) {
            throw source_error(file.name + ": " + sector_name(sector) +
                               " is a road sector but lies on no road of [roads]");
        }
    }
}

void read_enemies(const source_file& file, world& result) {
    // Section titles paired with the arrays they fill. Element 0 of each array stays untouched, as
    // sectors run from 1 to 256.
    const std::pair<const char*, std::array<int, 257>*> grids[] = {
        {"yellow", &result.yellow}, {"red", &result.red}, {"black", &result.black}};
    for (const auto& grid : grids) {
        auto* counts = grid.second;
        read_grid(file, grid.first,
                  [&](const source_line& line, int sector, const std::string& word) {
                      (*counts)[static_cast<std::size_t>(sector)] =
                          static_cast<int>(number_at(line, word, 0, 255));
                  });
    }
}

void read_groups(const source_file& file, world& result) {
    for (const auto& line : file.section("groups")) {
        const auto words = words_of(line.text);
        // Words after the seventh are allowed and ignored.
        if (words.size() < 7) {
            fail_at(line, "a group needs its number and six values");
        }
        const auto expected = static_cast<long long>(result.groups.size() + 1);
        // With low and high both set to the next number, number_at accepts that one alone: groups
        // must stand in the order 1, 2, 3 without gaps or repeats.
        number_at(line, words[0], expected, expected);
        const auto value = [&](int word, int high) {
            return static_cast<int>(
                number_at(line, words[static_cast<std::size_t>(word)], 0, high));
        };
        const enemy_group_values group{value(1, 100), value(2, 100), value(3, 100),
                                       value(4, 100), value(5, 255), value(6, 255)};
        if (group.black + group.red + group.yellow != 100) {
            fail_at(line, "the three shirt percentages must add up to 100");
        }
        result.groups.push_back(group);
    }
    if (result.groups.size() != enemy_group_count) {
        throw source_error(file.name + ": there must be 27 groups");
    }
}

void read_mines(const source_file& file, world& result) {
    for (const auto& line : file.section("mines")) {
        const auto words = words_of(line.text);
        if (words.size() != 4) {
            fail_at(line, "a mine needs its number, sector, town and income");
        }
        const auto expected = static_cast<long long>(result.mines.size() + 1);
        number_at(line, words[0], expected, expected);
        const int sector = sector_at_line(line, words[1]);
        const auto t =
            std::find_if(result.towns.begin(), result.towns.end(),
                         [&](const town& candidate) { return candidate.name == words[2]; });
        if (t == result.towns.end()) {
            fail_at(line, words[2] + " is no town of [towns] in world.txt");
        }
        const bool beside = std::any_of(t->sectors.begin(), t->sectors.end(),
                                        [&](int s) { return are_neighbours(s, sector); });
        // A sector of the town can also border another of its sectors: for a town on D4 and D5, D5
        // is beside D4. So `beside` alone would let a mine into the town.
        const bool inside =
            std::find(t->sectors.begin(), t->sectors.end(), sector) != t->sectors.end();
        if (!beside || inside) {
            fail_at(line, "a mine lies beside its town, not in it nor away from it");
        }
        result.mines.push_back(
            {sector, t->index,
             static_cast<std::int32_t>(number_at(line, words[3], 0, 2147483647))});
    }
    if (result.mines.size() != mine_count) {
        throw source_error(file.name + ": there must be six mines");
    }
}

}  // namespace

// Usable only once the legend and the types are read. The search result is dereferenced without a
// test, which relies on read_legend refusing an entry whose ground is unknown.
const ground& world::ground_of(int sector) const {
    const auto& code = entry_of(sector).ground;
    return *std::find_if(grounds.begin(), grounds.end(),
                         [&](const ground& g) { return g.code == code; });
}

// The order of a and b does not matter. Two neighbouring road sectors are joined only if some road
// line names them one after the other.
bool world::joined_by_road(int a, int b) const {
    return road_links.contains({std::min(a, b), std::max(a, b)});
}

world read_world(const std::filesystem::path& folder) {
    world result;
    const auto map = read_source(folder / "world.txt");
    read_grounds(map, result);
    read_legend(map, result);
    read_grid(map, "types", [&](const source_line& line, int sector, const std::string& code) {
        if (!result.legend.contains(code)) {
            fail_at(line, code + " is no code of [legend]");
        }
        // Each sector has a code after this, as read_grid passes on all 256 cells or throws.
        result.codes[static_cast<std::size_t>(sector)] = code;
    });
    read_towns(map, result);
    read_roads(map, result);
    read_enemies(read_source(folder / "enemies.txt"), result);
    read_groups(read_source(folder / "enemy_groups.txt"), result);
    read_mines(read_source(folder / "mines.txt"), result);
    return result;
}
