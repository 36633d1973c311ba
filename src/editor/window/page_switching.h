#pragma once

#include <QPoint>

class TForm1;

// The page control's page-changed handler: leaving a page with invalid values is refused and
// the page left is shown again; entering a page sets up the map cursor and Memo2.
void set_mode(TForm1& form);

// The map click, at a point of Image1: picks the mine's sector on "Basic Settings" and the
// sector to edit on "Additional Settings".
void get_coords(TForm1& form, QPoint at);

// What a click on a sector (1..256, or -1 for none) does on the page shown: the map click, and
// the map's keys, which act as clicks on the sector they name.
void pick_sector(TForm1& form, int index);

// Show or store the current record of the active page. They stay as the window's dispatch
// between the pages, though nothing calls them: loading the default map data shows its first
// sector with additional2form itself (as data2form would on "Additional Settings"), because
// the map commands lie below the window, and storing is always done for a known page.
void data2form(TForm1& form);
void form2data(TForm1& form);
