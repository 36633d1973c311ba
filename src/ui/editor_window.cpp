/*
 * Turns the program's start into launch options and builds the window together with its dialogs.
 */
#include "ui/editor_window.h"

#include <QCoreApplication>

#include "ui/qt_interaction.h"
#include "ui/qt_text.h"

launch_options launch_from(int argc, char* argv[]) {
    launch_options launch;
    // Qt needs its application object to exist before this call.
    launch.program_path = path_from_qt(QCoreApplication::applicationFilePath());
    for (int i = 1; i < argc; ++i) {
        launch.arguments.emplace_back(argv[i]);
    }
    return launch;
}

std::unique_ptr<TForm1> make_editor_window(launch_options launch) {
    auto dialogs = std::make_unique<qt_interaction>();
    // Taken before the move empties the pointer: the dialogs go into the window first, and only
    // then can the window become their owner.
    qt_interaction& boxes = *dialogs;
    auto form = std::make_unique<TForm1>(std::move(dialogs), std::move(launch));
    boxes.set_owner(form.get());
    return form;
}
