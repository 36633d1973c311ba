#pragma once

class TForm1;

// The map from the keyboard. Tab reaches it, and while it has the focus a frame marks the
// sector its keys act on. On "Additional Settings" the arrow keys move to the neighbouring
// sector exactly as a click on it would, with the same check and store first. On "Basic
// Settings" they move the hover label from sector to sector without touching a mine; Enter or
// Space then does what a click on that sector does. On "Information" the keys do nothing.
void bind_map_keyboard(TForm1& form);
