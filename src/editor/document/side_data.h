#pragma once

#include <string>

#include "lib/exe/basic_types.h"
#include "lib/map/sector_record.h"

// The two sides of the editor's data: what the game executable holds and what the map data
// file holds. Each side is loaded, saved, changed and undone on its own.
enum class data_side { basic, additional };

// The game executable's side as the editor edits it: the mines, the enemy groups and whether
// the executable is to carry the patch that makes the game read the map data file.
struct basic_data {
    mine_table mines;
    enemy_group_table enemy_groups;
    bool patched = false;
    bool operator==(const basic_data&) const = default;
};

// One side as it stands, with the file it came from: what an undo step brings back. Only the
// part of the side it belongs to is filled.
struct side_state {
    sector_table sectors;  // the map data file's side
    basic_data basic;      // the game executable's side
    std::string file;      // the file in use; empty with the defaults
    int build = -1;        // for an executable: its known build 1..5, -1 with none

    bool same_data(const side_state& other) const {
        return sectors == other.sectors && basic == other.basic;
    }
    bool same_file(const side_state& other) const {
        return file == other.file && build == other.build;
    }
};
