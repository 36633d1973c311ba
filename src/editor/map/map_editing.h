#pragma once

#include <string>
#include <vector>

class TForm1;

// Editing many sectors fast, beside the documented pages: the data's undo history with its
// keys and its "History…" window, the chosen sectors, "Copy sector" and "Paste into sectors",
// "Keep ways in agreement" and "Make ways agree…". They live in the map's context menu, under
// the map data overlay's entries, and on keys while the map has the keyboard focus. Unused,
// they leave the window and its files as they always were.
void add_map_editing(TForm1& form);

// The lines that name the menu entries and the keys on the "Information" page.
std::vector<std::string> map_editing_information_lines();
