#include "editor/exe/basic_commands.h"

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/document/outside_change.h"
#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/form/editor_parts.h"
#include "editor/map/map_commands.h"
#include "editor/state/handler.h"
#include "editor/state/message_boxes.h"
#include "editor/state/unsaved_changes.h"
#include "lib/exe/builds.h"
#include "lib/io/file_exists.h"
#include "lib/io/file_lock.h"
#include "lib/io/file_stamp.h"
#include "lib/text/text_helpers.h"

namespace {

const char* const executable_filter = "Harrowmark executable (*.EXE)|*.EXE";

bool is_known_build(int index) {
    return index >= 1 && index <= build_count;
}

// After an open or a reset the page shows mine 1 and the group chosen in the list; what was
// typed there is replaced.
void show_loaded_records(const editor_parts& parts) {
    editor_document& document = parts.document;
    document.set_current_mine(1);
    document.set_current_enemy_group(selected_enemy_group(parts.basic));
    basic2form(parts.basic, document);
    mine2form(parts.basic, document);
}

// A save stores the page first; a page with invalid values stops it with its message.
bool store_page(const editor_parts& parts) {
    if (!check_basic_page(parts.basic)) {
        show_input_message(parts.ui, input_message::invalid_basic_to_save);
        return false;
    }
    form2basic(parts.basic, parts.document);
    form2mine(parts.basic, parts.document);
    return true;
}

// Reads the executable into the document as one step named `verb` and the file's name, and
// says so.
bool load_basic_file(editor_document& document, interaction& ui, const std::string& path,
                     const std::string& verb, const std::string& said) {
    // Taken before the read: a change while it reads is then told afterwards, never missed.
    const auto stamp = stamp_of(path);
    if (!file_exists(path)) {
        show_input_message(ui, input_message::missing_basic_file);
        return false;
    }
    const int build = detect_version(path);
    if (!is_known_build(build)) {
        show_input_message(ui, input_message::unknown_build_to_load);
        return false;
    }
    const auto read = read_basic(path, build);
    if (!read) {
        show_file_message(ui, file_message::cannot_load_file);
        return false;
    }
    load_basic(document, *read, path, build, verb + " " + file_name_of(path));
    document.remember_stamp(data_side::basic, path, stamp);
    document.context().loaded.basic = true;
    ui.show_message(said + " " + path);
    return true;
}

}  // namespace

bool open_basic_file(editor_document& document, interaction& ui, const std::string& path) {
    return load_basic_file(document, ui, path, "Open", "Basic settings loaded from");
}

bool reload_basic_file(editor_document& document, interaction& ui) {
    return load_basic_file(document, ui, document.file(data_side::basic), "Reload",
                           "Basic settings reloaded from");
}

bool load_basic_data_defaults(editor_document& document, interaction& ui, bool asked_by_user) {
    const auto defaults =
        load_basic_defaults(document.context().program_dir, document.basic().enemy_groups);
    if (!defaults) {
        document.context().last_error = static_cast<int>(file_message::cannot_load_basic_defaults);
        show_file_message(ui, file_message::cannot_load_basic_defaults);
        return false;
    }
    // Asked for by the user over edits or over an executable's data, the defaults are a change
    // of their own that no file holds yet; a session that names no executable simply starts
    // from them.
    const bool counts_as_change = defaults_count_as_change(
        asked_by_user, document.unsaved(data_side::basic), document.file(data_side::basic));
    load_basic(document, *defaults, "", -1, "Load defaults", !counts_as_change);
    document.context().loaded.basic = true;
    ui.show_message("Basic settings reset to default.");
    return true;
}

bool save_basic_file(editor_document& document, interaction& ui, const std::string& path) {
    // Held from the detection of the build to the end of the write, the backup included.
    const file_lock one_writer(path);
    if (!file_exists(path)) {
        show_input_message(ui, input_message::missing_basic_target);
        return false;
    }
    const int build = detect_version(path);
    if (!is_known_build(build)) {
        show_input_message(ui, input_message::unknown_build_to_save);
        return false;
    }
    const auto reload = [&document, &ui] { reload_basic_file(document, ui); };
    if (!may_write_over_outside_change(document, ui, data_side::basic, path, reload)) {
        return false;
    }
    const int mode = document.basic().patched ? 1 : 0;
    if (!write_basic(document, path, build, mode)) {
        show_file_message(ui, file_message::cannot_save_file);
        return false;
    }
    document.mark_saved(data_side::basic, path, build);
    // What this save wrote, taken before the lock lets another writer in.
    document.remember_stamp(data_side::basic, path, stamp_of(path));
    document.context().loaded.basic = true;
    ui.show_message("Basic data saved to " + path);
    return true;
}

void open_basic(const editor_parts& parts, started_by by) {
    if (by == started_by::user) {
        choose_file(parts.ui, parts.document, parts.OpenDialog1, executable_filter,
                    dialog_kind::executable, dialog_use::open);
    }
    const std::string path = parts.OpenDialog1.file_name;
    if (!path.empty() && open_basic_file(parts.document, parts.ui, path)) {
        show_loaded_records(parts);
    }
}

void open_bdefaults(const editor_parts& parts, started_by by) {
    if (load_basic_data_defaults(parts.document, parts.ui, by == started_by::user)) {
        show_loaded_records(parts);
    }
}

void save_basic(const editor_parts& parts, started_by by) {
    const std::string file = parts.document.file(data_side::basic);
    if (file.empty()) {
        save_as_basic(parts, by);
        return;
    }
    if (!store_page(parts)) {
        return;
    }
    const emptied_on_exit hand_over(parts.SaveDialog1);
    parts.SaveDialog1.file_name = file;
    save_basic_data(parts);
}

void save_as_basic(const editor_parts& parts, started_by) {
    if (!store_page(parts)) {
        return;
    }
    const emptied_on_exit hand_over(parts.SaveDialog1);
    choose_file(parts.ui, parts.document, parts.SaveDialog1, executable_filter,
                dialog_kind::executable, dialog_use::save);
    if (!parts.SaveDialog1.file_name.empty()) {
        save_basic_data(parts);
    }
}

void save_basic_data(const editor_parts& parts) {
    save_basic_file(parts.document, parts.ui, parts.SaveDialog1.file_name);
}

void save_all(const editor_parts& parts, started_by by) {
    // The map data file is saved whatever became of the executable: a refused or failed basic
    // save, an I/O error included, must not cost the user the sector edits. Such an error is
    // reported here, before the map data file's own save runs.
    run_handler(parts.ui, [&parts, by] { save_basic(parts, by); });
    write_additional(parts, by);
}
