#pragma once

#include <string>

#include "editor/state/started_by.h"

class editor_document;
class interaction;
struct editor_parts;

// The commands that move the whole sector table between the document and a map data file; each
// load and save makes the file the document's file in use.

// The commands on a path. Each says what became of it in a message; a refused one changes
// nothing and gives false. A save over a file that is not map data asks first.
bool open_map_data_file(editor_document& document, interaction& ui, const std::string& path);
// A save onto the file in use that another program changed since it was loaded or saved asks
// first whether to reload it, overwrite it or save nothing.
bool save_map_data_file(editor_document& document, interaction& ui, const std::string& path);
// Reads the file in use again after another program changed it: a load as "Open" makes it,
// one step that Undo takes back.
bool reload_map_data_file(editor_document& document, interaction& ui);
// tlx_add.dat's table; afterwards no file is in use. Asked for by the user over edits or over a
// file's data, the defaults are a change of their own.
bool load_map_data_defaults(editor_document& document, interaction& ui, bool asked_by_user);

// The documented entries, as the buttons, the session and the command line call them.
// OpenDialog1's and SaveDialog1's file names hand paths over: a command the user did not
// start opens the path already placed there.

// The start-up load of tlx_add.dat: shows sector A1 on the sector settings page.
void load_additional_defaults(const editor_parts& parts);

// "Open": started by the user asks for a file; otherwise opens OpenDialog1's file name
// (nothing happens when it is empty).
void open_additional(const editor_parts& parts, started_by by = started_by::hand_over);

// "Load defaults": reloads tlx_add.dat; afterwards no file is in use.
void open_adefaults(const editor_parts& parts, started_by by = started_by::hand_over);

// "Save As": validates and stores the page, then asks for the target.
void save_as_additional(const editor_parts& parts, started_by by = started_by::hand_over);

// "Save": writes to the file in use without a dialog; with none in use, behaves as "Save As".
void write_additional(const editor_parts& parts, started_by by = started_by::hand_over);

// Writes the table to SaveDialog1's file name (given the extension "bin"). Its callers have
// validated and stored the page, and empty the file name afterwards.
void save_additional_data(const editor_parts& parts);
