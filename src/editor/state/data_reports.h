#pragma once

#include <optional>
#include <string>

// The two sides of the editor's data: what the game executable holds and what the map data
// file holds. Each side is loaded, saved and changed on its own.
enum class data_side { basic, additional };

// What the commands tell the window about the data they replaced or wrote. The window's
// history reads the reports after each command and makes its undo steps and the unsaved
// state from them; the commands themselves keep no such state.
struct side_report {
    std::optional<std::string> step_name;  // what the change is called in the history
    bool loaded = false;  // the whole side was replaced from a file, or from the defaults
    bool saved = false;   // the side was written to its file
    // After a load or a save: whether the side now equals what a file holds. Defaults the
    // user asked for over edits or over a file's data are a change that no file holds yet.
    bool matches_a_file = false;
};

// A load replaced the side: named as the history shows it.
void report_load(data_side side, std::string step_name, bool matches_a_file = true);
// The side was written to its file.
void report_save(data_side side);
// Names the change the running command makes to the side (a mine moved on the map).
void name_step(data_side side, std::string step_name);

// What was reported for the side since it was last taken; the report is cleared.
side_report take_report(data_side side);
