#pragma once

#include <string>
#include <vector>

class QWidget;
class TForm1;

// The window's caption as the editor has always shown it.
inline constexpr const char* window_caption = "HMK Strategic Map Editor 1.1b";

// Shows in the title whether a side holds unsaved changes: the desktop's modified marker
// while one does, the plain caption when none does. Called wherever the flags may have moved.
void show_unsaved_state(QWidget& window);

// Ctrl+S saves as the closing question's "Save All" does, and only when there is something
// unsaved.
void bind_save_shortcut(TForm1& form);

// The Information page's lines that name the marker and Ctrl+S.
std::vector<std::string> save_shortcut_information_lines();
