#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/exe/basic_types.h"
#include "lib/map/sector_record.h"

class QObject;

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

// What lets consecutive typing into one field become one undo step: the field and what the
// typing went to (the sectors, or the group or mine shown). A key without a field never merges.
struct merge_key {
    int field = -1;
    std::vector<int> targets;
    const QObject* control = nullptr;  // the field typed into, for the keys that undo typing
    bool operator==(const merge_key&) const = default;
};

// A change the document is asked to make to one side: the side as it is to stand afterwards,
// what the change is called in the history, and whether it replaces the side from a file.
struct side_change {
    side_state after;
    std::string text;
    merge_key key;
    bool replaces_file = false;
    // After a load or a save: the side now equals what its file holds (the defaults asked for
    // by the user over edits do not).
    bool matches_file = false;
    // The sectors the change is about, for a change of the map data side; the page goes to
    // the first of them when an undo brings them back unseen.
    std::vector<int> sectors;
    // The direction of the way the change set on the chosen sectors, if it set one.
    std::optional<int> way_set;
};

// A side replaced as a whole, by a load from a file or from the defaults.
inline side_change file_load(side_state after, std::string text, bool matches_file) {
    side_change change;
    change.after = std::move(after);
    change.text = std::move(text);
    change.replaces_file = true;
    change.matches_file = matches_file;
    return change;
}
