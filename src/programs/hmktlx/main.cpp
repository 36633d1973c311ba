/*
 * Starts the editor window after warning on stderr about each missing font, which does not stop
 * it. A failed init() ends the program with 1 before the event loop starts.
 */
#include <cstdio>

#include "editor/window/editor_window.h"
#include "editor/window/window_fonts.h"

int main(int argc, char* argv[]) {
    editor_application editor(argc, argv);
    for (const QString& family : missing_window_fonts()) {
        std::fprintf(stderr,
                     "hmktlx: the font \"%s\" is not installed; captions may be cut off "
                     "(scripts/install-deps installs fonts-liberation)\n",
                     qPrintable(family));
    }
    const auto form = make_editor_window(editor.launch());
    form->show();
    if (!form->init()) {
        return 1;
    }
    return editor.app().exec();
}
