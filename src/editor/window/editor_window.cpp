/*
 * Copies the command line before Qt can edit it, and builds the window together with the dialogs
 * object it owns.
 */
#include "editor/window/editor_window.h"

#include <QCoreApplication>

#include "editor/form/qt_text.h"
#include "editor/window/qt_interaction.h"
#include "editor/window/window_bindings.h"

namespace {

std::vector<std::string> arguments_as_given(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's own name, so a start without arguments gives an empty
    // list.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

}  // namespace

editor_application::editor_application(int& argc, char** argv)
    : arguments_(arguments_as_given(argc, argv)), app_(argc, argv) {}

launch_options editor_application::launch() const {
    return {path_from_qt(QCoreApplication::applicationFilePath()), arguments_};
}

std::unique_ptr<TForm1> make_editor_window(launch_options launch) {
    auto dialogs = std::make_unique<qt_interaction>();
    qt_interaction& boxes = *dialogs;
    auto form = build_editor_window(std::move(dialogs), std::move(launch));
    // The dialogs are made before the window, so they learn their owner here; the move passed on
    // the pointer and left `boxes` valid.
    boxes.set_owner(form.get());
    return form;
}
