// The editor's own start, as the program runs it, ending once the window has been drawn.
#include <QApplication>

#include "quit_when_drawn.h"
#include "ui/editor_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto form = make_editor_window(launch_from(argc, argv));
    quit_when_drawn quit(*form);
    form->show();
    if (!form->init()) {
        return 1;
    }
    return app.exec();
}
