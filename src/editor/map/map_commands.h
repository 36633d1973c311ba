#pragma once

#include "editor/state/started_by.h"

class TForm1;

// The commands that move the whole sector table between the document and a map data file; each
// load and save makes the file the document's file in use. OpenDialog1's and SaveDialog1's file
// names hand paths over: a command the user did not start opens the path already placed there.

// Edit3 names the map data file in use, or says that none is in use.
void show_file_in_use(TForm1& form);

// The start-up load of tlx_add.dat: shows sector A1 on the sector settings page.
void load_additional_defaults(TForm1& form);

// "Open": started by the user asks for a file; otherwise opens OpenDialog1's file name
// (nothing happens when it is empty).
void open_additional(TForm1& form, started_by by = started_by::hand_over);

// "Load defaults": reloads tlx_add.dat; afterwards no file is in use.
void open_adefaults(TForm1& form, started_by by = started_by::hand_over);

// "Save As": validates and stores the page, then asks for the target.
void save_as_additional(TForm1& form, started_by by = started_by::hand_over);

// "Save": writes to the file in use without a dialog; with none in use, behaves as "Save As".
void write_additional(TForm1& form, started_by by = started_by::hand_over);

// Writes the table to SaveDialog1's file name (given the extension "bin"). Its callers have
// validated and stored the page, and empty the file name afterwards.
void save_additional_data(TForm1& form);
