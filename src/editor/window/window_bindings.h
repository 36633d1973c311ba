#pragma once

#include <memory>

#include "editor/window/main_window.h"

// The editor's window, built and bound: every control tied to the pages' logic, the views of
// the document, the commands and the map's tools. Start-up (init) has not run.
std::unique_ptr<TForm1> build_editor_window(std::unique_ptr<interaction> ui, launch_options launch);

// The bindings of one group each (bind_*.cpp); the handlers they bind live with their logic in
// editor/map, editor/exe, editor/picture, editor/session and page_switching.cpp.
void bind_sector_commands(TForm1& form);
void bind_basic_commands(TForm1& form);
void bind_map_commands(TForm1& form);
void bind_session_commands(TForm1& form);
void bind_page_switching(TForm1& form);
