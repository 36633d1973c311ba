#pragma once

#include <string>

#include "editor/state/file_dialogs.h"
#include "editor/state/unsaved_changes.h"
#include "editor/state/version_tables.h"
#include "lib/exe/basic_types.h"
#include "lib/map/sector_record.h"
#include "lib/session/remembered_session.h"

// The editor state: every variable and table the editor works on, in one place, for the
// whole run. Before start-up every number is 0 and every text empty.
struct editor_state {
    int current_sector = 0;       // 1..256, shown on "Additional Settings"
    int current_mine = 0;         // 1..6, shown in the "Mines" box
    int current_enemy_group = 0;  // 1..27, shown in the "Enemies" box
    int edit_mode = 0;            // 0 "Basic Settings", 1 "Additional Settings", 2 "Information"
    std::string program_dir;      // the program's own folder, ending in the path separator
    std::string basic_file;       // game executable in use; empty with the defaults
    int version_index = 0;        // build of basic_file: 1..5, or -1
    std::string additional_file;  // map data file in use; empty with the defaults
    std::string map_file;         // PCX picture shown; empty with the default map
    int last_error = 0;           // code of the last failure reported through it
    unsaved_changes unsaved;      // which sides the user changed since their last load or save
    loaded_sides loaded;          // which sides the user loaded into since start-up
    dialog_folder_table dialog_folders;  // where each kind's file dialogs start

    sector_table sectors;
    enemy_group_table enemy_groups;
    mine_table mines;
    town_table towns;
    version_offset_table version_offsets;
    version_table versions;
    sector_type_table sector_types;
};

// The one editor state of the run.
extern editor_state state;
