// The editor's own start, as the program runs it, ending once the window has been drawn.
#include "quit_when_drawn.h"
#include "ui/editor_window.h"

int main(int argc, char* argv[]) {
    editor_application editor(argc, argv);
    const auto form = make_editor_window(editor.launch());
    quit_when_drawn quit(*form);
    form->show();
    if (!form->init()) {
        return 1;
    }
    return editor.app().exec();
}
