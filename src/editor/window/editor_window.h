#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "editor/window/main_window.h"

// The program's application object together with how the program was started. The arguments
// are copied before QApplication takes its own options (-reverse, -style NAME, ...) out of
// argv, so the editor's command line sees every argument as the user gave it.
class editor_application {
  public:
    editor_application(int& argc, char** argv);

    // The program's own path (the data files lie beside it, wherever it was started from) and
    // its arguments as given.
    launch_options launch() const;
    QApplication& app() { return app_; }

  private:
    std::vector<std::string> arguments_;  // before app_: filled before Qt reads argv
    QApplication app_;
};

// The editor's window with the real message boxes and dialogs, owned by the window.
std::unique_ptr<TForm1> make_editor_window(launch_options launch);
