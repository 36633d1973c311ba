#pragma once

#include "editor/state/started_by.h"

class TForm1;

// The "Basic Settings" row of the "Files" box. Started by the user, an open command runs the
// open dialog; otherwise it opens the path already standing in OpenDialog1's file name.
void open_basic(TForm1& form, started_by by = started_by::hand_over);
void open_bdefaults(TForm1& form, started_by by = started_by::hand_over);
void save_basic(TForm1& form, started_by by = started_by::hand_over);
void save_as_basic(TForm1& form, started_by by = started_by::hand_over);

// Edit1 and Edit2 name the executable in use and its build, or say that none is in use.
void show_basic_file(TForm1& form);

// Saves the tables into the executable named in SaveDialog1's file name.
void save_basic_data(TForm1& form);

// "Save all": the basic settings, then the map data file, whatever became of the first.
void save_all(TForm1& form, started_by by = started_by::hand_over);
