#pragma once

#include <string>
#include <vector>

#include "editor/form/basic_page_controls.h"
#include "editor/form/sector_page_controls.h"
#include "editor/state/interaction.h"

class QWidget;
class editor_document;
class map_view;

// How the program was started: its own path (the data files lie beside it) and its
// arguments, the program's path not counted.
struct launch_options {
    std::string program_path;
    std::vector<std::string> arguments;
};

// What the pages' logic and the documented commands are handed: the document, the
// interaction, the shared file dialogs whose file names hand a path from one command to
// another, and the named controls of the pages and the map. The window owns every part and
// outlives every use; `window` is the parent of what they add to it (actions, dialogs).
struct editor_parts {
    editor_document& document;
    interaction& ui;
    file_dialog& OpenDialog1;
    file_dialog& SaveDialog1;
    const sector_page_controls& sector_page;
    const basic_page_controls& basic;
    map_view& Image1;
    QWidget& window;
    const launch_options& launch;
};
