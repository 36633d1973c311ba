#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class map_overlay_layer;
class map_tools;
struct editor_parts;

// Editing many sectors fast, beside the documented pages: the data's undo history with its
// keys and its "History…" window, the chosen sectors, "Copy sector" and "Paste into sectors",
// "Keep ways in agreement" and "Make ways agree…". They live in the map's context menu, under
// the map data overlay's entries, and on keys while the map has the keyboard focus. Unused,
// they leave the window and its files as they always were. Gives the map's tools.
map_tools* add_map_editing(const editor_parts& parts, const map_overlay_layer& overlay);

// How many pairs of ways disagree, as the menu and the map data buttons' tips say it.
QString pairs_text(std::size_t pairs);

// The lines that name the menu entries and the keys on the "Information" page.
std::vector<std::string> map_editing_information_lines();
