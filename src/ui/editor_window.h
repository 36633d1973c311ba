#pragma once

#include <memory>

#include "ui/main_window.h"

// How the program was started, read from the running application: its own path (the data
// files lie beside it, wherever it was started from) and its arguments.
launch_options launch_from(int argc, char* argv[]);

// The editor's window with the real message boxes and dialogs, owned by the window.
std::unique_ptr<TForm1> make_editor_window(launch_options launch);
