#pragma once

#include <string>
#include <vector>

#include "editor/state/unsaved_changes.h"

class TForm1;

// Which sides hold changes the user has not saved: the document's data that differs from
// what its file held when last loaded or saved, or text typed on a page that is no value yet.
unsaved_changes unsaved_state(const TForm1& form);

// Shows in the title whether a side holds unsaved changes: the desktop's modified marker
// while one does, the plain caption when none does.
void show_unsaved_state(TForm1& form);

// The Information page's lines that name the marker and Ctrl+S.
std::vector<std::string> save_shortcut_information_lines();
