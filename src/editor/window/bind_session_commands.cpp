/*
 * Ties load_last_session to Button13 and Ctrl+L; the form is the group's QObject parent and
 * deletes it.
 */
#include <QKeySequence>

#include "editor/session/session_commands.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

void bind_session_commands(TForm1& form) {
    auto* commands = new command_group(form, "SessionCommands");
    commands->add("LastSession", form.Button13, load_last_session,
                  QKeySequence(Qt::CTRL | Qt::Key_L));
}
