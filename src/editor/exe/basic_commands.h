#pragma once

#include <string>

#include "editor/state/started_by.h"

class editor_document;
class interaction;
struct editor_parts;

// The commands on a path that move the basic data between the document and a game executable,
// or reset it to the defaults. Each says what became of it in a message; a refused one
// changes nothing, the build included, and gives false.
bool open_basic_file(editor_document& document, interaction& ui, const std::string& path);
bool save_basic_file(editor_document& document, interaction& ui, const std::string& path);
bool load_basic_data_defaults(editor_document& document, interaction& ui, bool asked_by_user);
// A save onto the executable in use that another program changed since it was loaded or saved
// asks first whether to reload it, overwrite it or save nothing. The reload reads the
// executable in use again as "Open" does, one step that Undo takes back.
bool reload_basic_file(editor_document& document, interaction& ui);

// The "Basic Settings" row of the "Files" box. Started by the user, an open command runs the
// open dialog; otherwise it opens the path already standing in OpenDialog1's file name.
void open_basic(const editor_parts& parts, started_by by = started_by::hand_over);
void open_bdefaults(const editor_parts& parts, started_by by = started_by::hand_over);
void save_basic(const editor_parts& parts, started_by by = started_by::hand_over);
void save_as_basic(const editor_parts& parts, started_by by = started_by::hand_over);

// Saves the tables into the executable named in SaveDialog1's file name.
void save_basic_data(const editor_parts& parts);

// "Save all": the basic settings, then the map data file, whatever became of the first.
void save_all(const editor_parts& parts, started_by by = started_by::hand_over);
