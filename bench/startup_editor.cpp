// The editor's own start, as the program runs it, ending once the window has been drawn.
#include <QApplication>

#include "quit_when_drawn.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    launch_options launch;
    launch.program_path = path_from_qt(QCoreApplication::applicationFilePath());
    for (int i = 1; i < argc; ++i) {
        launch.arguments.emplace_back(argv[i]);
    }
    auto dialogs = std::make_unique<qt_interaction>();
    qt_interaction& boxes = *dialogs;
    TForm1 form(std::move(dialogs), std::move(launch));
    boxes.set_owner(&form);
    quit_when_drawn quit(form);
    form.show();
    if (!form.init()) {
        return 1;
    }
    return app.exec();
}
