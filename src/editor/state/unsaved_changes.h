#pragma once

#include <string>

// Whether each side holds changes the user has not saved since it was last loaded or saved.
struct unsaved_changes {
    bool basic = false;       // enemy groups, mines, the patch box: the game executable's side
    bool additional = false;  // the sector table: the map data file's side
    bool any() const { return basic || additional; }
};

// Whether a side counts as changed after "Load defaults" replaced it. The user's own click
// over edits or over a file's data leaves a change that no file holds; the session file asking
// for the defaults is a load like any other.
bool defaults_count_as_change(bool by_user, bool changed_before, const std::string& file_in_use);

// The question asked when the window closes over unsaved changes; it names the sides that
// hold them. A carriage return breaks its lines.
std::string unsaved_changes_question(const unsaved_changes& changes);
