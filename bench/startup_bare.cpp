// The floor of a start: a Qt window of the editor's size that shows and quits. With the
// argument "text" it shows one line of text too, so the start includes Qt's font database,
// which any window with text loads.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "quit_when_drawn.h"
#include "startup_phases.h"

int main(int argc, char* argv[]) {
    const startup_phases phases;
    QApplication app(argc, argv);
    phases.mark("application");
    QWidget window;
    window.setFixedSize(840, 611);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        auto* label = new QLabel("HMK Strategic Map Editor", &window);
        label->move(8, 8);
    }
    phases.mark("window");
    quit_when_drawn quit(window);
    window.show();
    phases.mark("shown");
    phases.mark("init");
    const int status = app.exec();
    phases.mark("drawn");
    return status;
}
