/*
 * Shows the editor window and runs Qt's event loop, or exits with 1 when init() fails.
 */
#include "ui/editor_window.h"

int main(int argc, char* argv[]) {
    editor_application editor(argc, argv);
    const auto form = make_editor_window(editor.launch());
    form->show();
    if (!form->init()) {
        return 1;
    }
    return editor.app().exec();
}
