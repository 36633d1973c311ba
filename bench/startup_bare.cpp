// The floor of a start: a Qt window of the editor's size that shows and quits.
#include <QApplication>
#include <QWidget>

#include "quit_when_drawn.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(840, 611);
    quit_when_drawn quit(window);
    window.show();
    return app.exec();
}
