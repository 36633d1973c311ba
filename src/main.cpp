#include <QApplication>

#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    launch_options launch;
    // The data files lie beside the program's own file, wherever it was started from.
    launch.program_path = path_from_qt(QCoreApplication::applicationFilePath());
    for (int i = 1; i < argc; ++i) {
        launch.arguments.emplace_back(argv[i]);
    }
    auto dialogs = std::make_unique<qt_interaction>();
    qt_interaction& boxes = *dialogs;
    TForm1 form(std::move(dialogs), std::move(launch));
    boxes.set_owner(&form);
    form.show();
    if (!form.init()) {
        return 1;
    }
    return app.exec();
}
