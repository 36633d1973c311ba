#pragma once

#include <functional>

class TForm1;
class map_view;

// The map from the keyboard. Tab reaches it, and so does F6 from anywhere in the window on the
// two pages below; while it has the focus a frame marks the sector its keys act on. On
// "Additional Settings" the arrow keys move to the neighbouring sector exactly as a click on it
// would, with the same check and store first, and Shift with the arrows chooses the rectangle
// from the current sector to the sector the keys reach, as Shift+click does. On "Basic
// Settings" they move the hover label from sector to sector without touching a mine; Enter or
// Space then does what a click on that sector does. On "Information" the keys do nothing.
void bind_map_keyboard(TForm1& form);

// How a map names the sector its keys have reached on "Basic Settings", where a key moves no
// mine; 0 when the keys have left the map and the name goes with them.
using key_sector_naming = std::function<void(int sector)>;

// The same keys, with the same rules, on another view of the map (the map window's), at its
// zoom: the frame stands on the view's pixels of the sector, and a map scrolled in an area
// keeps it in sight.
void bind_map_keys(TForm1& form, map_view& map, key_sector_naming naming);
