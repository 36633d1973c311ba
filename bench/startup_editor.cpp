// The editor's own start, as the program runs it, ending once the window has been drawn.
#include "editor/window/editor_window.h"
#include "quit_when_drawn.h"
#include "startup_phases.h"

int main(int argc, char* argv[]) {
    const startup_phases phases;
    editor_application editor(argc, argv);
    phases.mark("application");
    const auto form = make_editor_window(editor.launch());
    phases.mark("window");
    quit_when_drawn quit(*form);
    form->show();
    phases.mark("shown");
    if (!form->init()) {
        return 1;
    }
    phases.mark("init");
    const int status = editor.app().exec();
    phases.mark("drawn");
    return status;
}
