// The floor of a start: a Qt window of the editor's size that shows and quits.
#include <QApplication>
#include <QWidget>

#include "quit_when_drawn.h"
#include "startup_phases.h"

int main(int argc, char* argv[]) {
    const startup_phases phases;
    QApplication app(argc, argv);
    phases.mark("application");
    QWidget window;
    window.setFixedSize(840, 611);
    phases.mark("window");
    quit_when_drawn quit(window);
    window.show();
    phases.mark("shown");
    phases.mark("init");
    const int status = app.exec();
    phases.mark("drawn");
    return status;
}
