#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The default world as the sources describe it, checked for coherence: every code known,
// every road unbroken, every mine beside its town, every group's shirts adding up to 100.

struct ground {
    std::string code;      // the legend code of the sector type the ground stands for
    std::uint32_t colour;  // 0xRRGGBB, for the picture
    std::string road;      // legend code of a road over this ground; empty where none can run
    std::string pattern;   // how the picture marks the ground
    int roughness;         // position in the list: the higher, the rougher
};

struct legend_entry {
    std::string code;
    std::string ground;  // code of its ground
    std::string mark;    // the picture's symbol for the sector, or empty
    int type;            // index into the sector type names
};

struct town {
    std::string name;
    int index;  // in the editor's town list
    std::vector<int> sectors;
};

struct enemy_group_values {
    int attack;
    int black;
    int red;
    int yellow;
    int reinforcement;
    int enemies;
};

struct mine_values {
    int sector;
    int town;
    std::int32_t income;
};

struct world {
    std::vector<ground> grounds;
    std::map<std::string, legend_entry> legend;
    std::array<std::string, 257> codes;  // legend code of each sector, index 1..256
    std::vector<town> towns;
    std::set<std::pair<int, int>> road_links;  // neighbours joined by a road, lower index first
    std::array<int, 257> yellow{}, red{}, black{};
    std::vector<enemy_group_values> groups;  // 27, group 1 first
    std::vector<mine_values> mines;          // 6, mine 1 first

    const legend_entry& entry_of(int sector) const { return legend.at(codes.at(sector)); }
    const ground& ground_of(int sector) const;
    bool joined_by_road(int a, int b) const;
};

// Reads world.txt, enemies.txt, enemy_groups.txt and mines.txt from the source folder.
// Throws source_error naming the file and line of the first mistake.
world read_world(const std::filesystem::path& folder);
