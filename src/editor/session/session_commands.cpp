/*
 * Replays file choices, either from the session file or from the program's arguments, through the
 * commands that the editor's buttons use. Both routes turn their input into steps and put each
 * step's path into the shared open dialog before calling the command that opens it. The session
 * route asks for confirmation first and checks the file before any step runs, while the command
 * line starts at once.
 */
#include "editor/session/session_commands.h"

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/form/editor_parts.h"
#include "editor/map/map_commands.h"
#include "editor/picture/map_image.h"
#include "editor/session/save_session.h"
#include "editor/state/message_boxes.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/file_exists.h"
#include "lib/session/command_line.h"
#include "lib/session/session_file.h"

namespace {

const char* const overwrite_warning =
    "This will load the data from the files, that you edited in your last session.\r\n"
    "If you continue all your current changes will be overwritten.\r\n"
    "Continue?";

// Each path goes through OpenDialog1's file name, from where a command the user did not start
// opens it.
void act_on(const editor_parts& parts, const session_action& action) {
    // The path has to be set before the command is called, because the command takes no path
    // itself. The two defaults commands and the default map need none, so the dialog's name is
    // left alone for them.
    switch (action.command) {
        case session_command::open_basic:
            parts.OpenDialog1.file_name = action.path;
            open_basic(parts);
            break;
        case session_command::open_bdefaults:
            open_bdefaults(parts);
            break;
        case session_command::open_additional:
            parts.OpenDialog1.file_name = action.path;
            open_additional(parts);
            break;
        case session_command::open_adefaults:
            open_adefaults(parts);
            break;
        case session_command::load_map:
            parts.OpenDialog1.file_name = action.path;
            GetPCXFile(parts);
            break;
        case session_command::default_map:
            default_map(parts);
            break;
        case session_command::nothing:
            break;
    }
}

}  // namespace

void load_last_session(const editor_parts& parts, started_by) {
    // Asked before the session file is looked at, so a refusal ends the command without any
    // message about a missing file.
    if (!parts.ui.confirm(overwrite_warning)) {
        return;
    }
    const std::string path = session_file_path(parts.document);
    byte_file file;
    // A missing file and one that cannot be opened end in the same message, and no data has been
    // replaced by then.
    if (!file_exists(path) || !file.open_for_reading(path)) {
        show_file_message(parts.ui, file_message::cannot_load_session);
        return;
    }
    file_source source(file);
    // Refused with its own reason before a line is acted on: no file the editor wrote is so
    // large, and the next close replaces it (remembered_session.h).
    if (is_too_large_for_session(source)) {
        parts.ui.show_error(too_large_session_text(source.size(), path) +
                            ".\rNothing was opened; the next close writes it anew.");
        return;
    }
    // Each action is carried out through the callback as the session is read, so the files are
    // opened in the order of the lines. The session file is closed only afterwards.
    read_session(source, [&parts](const session_action& action) { act_on(parts, action); });
    close_checked(file);
}

void apply_command_line(const editor_parts& parts) {
    for (const auto& step :
         command_line_steps(parts.launch.arguments, parts.document.context().program_dir)) {
        // Set anew for each step, since a picture load empties the name when it ends. With "-exe"
        // before "-pcx", the executable is opened first and the picture after it.
        parts.OpenDialog1.file_name = step.path;
        switch (step.option) {
            case command_option::exe:
                open_basic(parts);
                break;
            case command_option::bin:
                open_additional(parts);
                break;
            case command_option::pcx:
                // The command line loads the picture quietly: no dialog, no message.
                GetPCXFile(parts, started_by::command_line);
                break;
        }
    }
}
