#include <QLabel>
#include <QPushButton>

#include "editor/document/editor_document.h"
#include "editor/document/recovered_edits.h"
#include "editor/exe/basic_startup.h"
#include "editor/map/map_commands.h"
#include "editor/map/sector_tables.h"
#include "editor/picture/map_image.h"
#include "editor/session/save_session.h"
#include "editor/session/session_commands.h"
#include "editor/state/edit_mode.h"
#include "editor/state/message_boxes.h"
#include "editor/window/links.h"
#include "editor/window/main_window.h"
#include "editor/window/page_switching.h"
#include "editor/window/startup.h"
#include "lib/io/file_exists.h"
#include "lib/session/recovery_folder.h"
#include "lib/text/text_helpers.h"

bool TForm1::init() {
    editor_document& document = *document_;
    run_context& context = document.context();
    context.program_dir = directory_of(launch_.program_path);
    fill_information_page(*this);
    reset_file_state(document);
    context.last_error = check_required_files(context.program_dir);
    if (context.last_error != 0) {
        show_startup_message(ui(), static_cast<unsigned>(context.last_error));
        close();
        return false;
    }
    // From here on the window is the running editor, and its close writes the session file.
    started_ = true;
    // A default file that ends early stops start-up at that step, reported like any I/O error.
    run([this, &document] {
        const editor_parts parts = this->parts();
        load_start_map(parts);
        init_basic_settings(parts);
        load_additional_defaults(parts);
        // What start-up chose by itself is no load of the user's: a side left so keeps its
        // entry in the session file.
        document.context().loaded = {};
        document.set_edit_mode(basic_settings_page);
        Label26->hide();
        set_mode(*this);
        Button13->setEnabled(file_exists(session_file_path(document)));
        if (!launch_.arguments.empty()) {
            apply_command_line(parts);
        }
    });
    // The history begins with the data start-up has loaded; from here on the pages follow the
    // document.
    document.start_history();
    // What an editor that ended without closing left unsaved is offered once the window shows,
    // each restore a step of the new history.
    if (const std::optional<std::string> folder = recovery_folder()) {
        run([this, &document, &folder] { offer_recovered_edits(document, ui(), *folder); });
    }
    return true;
}
