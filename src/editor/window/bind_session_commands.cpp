#include "editor/document/editor_document.h"
#include "editor/form/main_window.h"
#include "editor/session/save_session.h"
#include "editor/session/session_commands.h"
#include "editor/window/command_group.h"

void bind_session_commands(TForm1& form) {
    auto* commands = new command_group(form, "SessionCommands");
    commands->add("LastSession", form.Button13, load_last_session);
}

// Every close of the running editor remembers the files in use for "Last Session".
void on_main_window_close(TForm1& form) {
    save_session(form.document());
}
