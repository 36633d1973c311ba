#pragma once

#include <string>
#include <vector>

#include "editor/state/unsaved_changes.h"

class TForm1;

// The window's caption as the editor has always shown it.
inline constexpr const char* window_caption = "HMK Strategic Map Editor 1.1b";

// Which sides hold changes the user has not saved: the document's data that differs from
// what its file held when last loaded or saved, or text typed on a page that is no value yet.
unsaved_changes unsaved_state(const TForm1& form);

// Shows in the title whether a side holds unsaved changes: the desktop's modified marker
// while one does, the plain caption when none does.
void show_unsaved_state(TForm1& form);

// Ctrl+S saves as the closing question's "Save All" does, and only when there is something
// unsaved.
void bind_save_shortcut(TForm1& form);

// The Information page's lines that name the marker and Ctrl+S.
std::vector<std::string> save_shortcut_information_lines();
