#include "editor/session/session_commands.h"

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/form/main_window.h"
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
void act_on(TForm1& form, const session_action& action) {
    switch (action.command) {
        case session_command::open_basic:
            form.OpenDialog1.file_name = action.path;
            open_basic(form);
            break;
        case session_command::open_bdefaults:
            open_bdefaults(form);
            break;
        case session_command::open_additional:
            form.OpenDialog1.file_name = action.path;
            open_additional(form);
            break;
        case session_command::open_adefaults:
            open_adefaults(form);
            break;
        case session_command::load_map:
            form.OpenDialog1.file_name = action.path;
            GetPCXFile(form);
            break;
        case session_command::default_map:
            default_map(form);
            break;
        case session_command::nothing:
            break;
    }
}

}  // namespace

void load_last_session(TForm1& form, started_by) {
    if (!form.ui().confirm(overwrite_warning)) {
        return;
    }
    const std::string path = session_file_path(form.document());
    byte_file file;
    if (!file_exists(path) || !file.open_for_reading(path)) {
        show_file_message(form.ui(), file_message::cannot_load_session);
        return;
    }
    file_source source(file);
    read_session(source, [&form](const session_action& action) { act_on(form, action); });
    close_checked(file);
}

void apply_command_line(TForm1& form) {
    for (const auto& step :
         command_line_steps(form.launch().arguments, form.document().context().program_dir)) {
        form.OpenDialog1.file_name = step.path;
        switch (step.option) {
            case command_option::exe:
                open_basic(form);
                break;
            case command_option::bin:
                open_additional(form);
                break;
            case command_option::pcx:
                // The command line loads the picture quietly: no dialog, no message.
                GetPCXFile(form, started_by::command_line);
                break;
        }
    }
}
