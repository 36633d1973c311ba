#pragma once

class TForm1;

// The map from the keyboard. Tab reaches it, and so does F6 from anywhere in the window on the
// two pages below; while it has the focus a frame marks the sector its keys act on. On
// "Additional Settings" the arrow keys move to the neighbouring sector exactly as a click on it
// would, with the same check and store first, and Shift with the arrows chooses the rectangle
// from the current sector to the sector the keys reach, as Shift+click does. On "Basic
// Settings" they move the hover label from sector to sector without touching a mine; Enter or
// Space then does what a click on that sector does. On "Information" the keys do nothing.
void bind_map_keyboard(TForm1& form);
