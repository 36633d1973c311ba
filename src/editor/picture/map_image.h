#pragma once

#include <string>

#include "editor/state/started_by.h"

class interaction;
class map_view;
struct editor_parts;
struct run_context;

// The picture under the sector grid, in Image1. The run's map_file follows what is shown: the path
// of the PCX file shown, or empty while the default bitmap is shown.

// Shows the picture at the path. Every failure (a missing file, a stream that is neither a
// supported PCX nor a bitmap, a damaged picture) ends in one error box and leaves the picture
// and map_file as they were; a success is said in a message only when `say_so`.
bool load_map_picture(map_view& image, run_context& context, interaction& ui,
                      const std::string& path, bool say_so);

// Loads a map picture. Who started it chooses how: a hand-over loads the path already in
// OpenDialog1's file name and says so in a message; the command line loads it quietly; the
// user ("Load Map", Button10) is asked for the file first. OpenDialog1's file name is empty
// afterwards.
void GetPCXFile(const editor_parts& parts, started_by by = started_by::hand_over);

// "Default Map": shows tlx_map.bmp from the program's folder; map_file becomes empty. A file
// that cannot be read is reported by the general error report and changes nothing.
void default_map(const editor_parts& parts, started_by by = started_by::hand_over);

// The start-up choice: the game's own map picture when it lies under the program's folder,
// otherwise the default bitmap.
void load_start_map(const editor_parts& parts);
