#pragma once

#include <string>

#include "editor/state/data_reports.h"
#include "lib/exe/basic_types.h"
#include "lib/map/sector_record.h"

class TForm1;

// One side's data as it stands, and the file it came from: what an undo step brings back.
// Only the fields of the side it was taken of are filled.
struct side_snapshot {
    // The map data file's side.
    sector_table sectors;
    // The game executable's side: its tables and the patch box.
    enemy_group_table enemy_groups;
    mine_table mines;
    bool patched = false;
    // The file in use, and for an executable its build.
    std::string file;
    int version_index = 0;

    bool same_data(const side_snapshot& other) const {
        return sectors == other.sectors && enemy_groups == other.enemy_groups &&
               mines == other.mines && patched == other.patched;
    }
    bool same_file(const side_snapshot& other) const {
        return file == other.file && version_index == other.version_index;
    }
};

side_snapshot take_snapshot(const TForm1& form, data_side side);

// Puts a snapshot's data back and shows it on its page; `with_file` also brings back the file
// in use and shows it in the "Files" box, as undoing a load does.
void restore_snapshot(TForm1& form, data_side side, const side_snapshot& snapshot, bool with_file);
