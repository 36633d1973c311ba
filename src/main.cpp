#include <QApplication>

#include "ui/editor_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto form = make_editor_window(launch_from(argc, argv));
    form->show();
    if (!form->init()) {
        return 1;
    }
    return app.exec();
}
