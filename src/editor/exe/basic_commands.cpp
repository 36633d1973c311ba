#include "editor/exe/basic_commands.h"

#include <QLineEdit>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_commands.h"
#include "editor/state/handler.h"
#include "editor/state/message_boxes.h"
#include "editor/state/unsaved_changes.h"
#include "lib/exe/builds.h"
#include "lib/io/file_exists.h"
#include "lib/text/text_helpers.h"

namespace {

const char* const executable_filter = "Harrowmark executable (*.EXE)|*.EXE";

bool is_known_build(int index) {
    return index >= 1 && index <= build_count;
}

// After an open or a reset the page shows mine 1 and the group chosen in the list; what was
// typed there is replaced.
void show_loaded_records(TForm1& form) {
    editor_document& document = form.document();
    document.set_current_mine(1);
    document.set_current_enemy_group(selected_enemy_group(form.basic));
    basic2form(form.basic, document);
    mine2form(form.basic, document);
}

void store_page(TForm1& form) {
    form2basic(form.basic, form.document());
    form2mine(form.basic, form.document());
}

}  // namespace

void show_basic_file(TForm1& form) {
    const editor_document& document = form.document();
    const std::string& file = document.file(data_side::basic);
    if (file.empty() || !is_known_build(document.build())) {
        form.Edit1->setText(no_file_opened_text);
        form.Edit2->setText(no_version_text);
        return;
    }
    form.Edit1->setText(path_to_qt(file));
    form.Edit2->setText(to_qt(document.context().versions[document.build()].label));
}

void open_basic(TForm1& form, started_by by) {
    interaction& ui = form.ui();
    if (by == started_by::user) {
        form.OpenDialog1.file_name.clear();
        form.OpenDialog1.filter = executable_filter;
        run_file_dialog(ui, form.document(), form.OpenDialog1, file_kind::executable,
                        dialog_use::open);
    }
    const std::string path = form.OpenDialog1.file_name;
    if (path.empty()) {
        return;
    }
    if (!file_exists(path)) {
        show_input_message(ui, input_message::missing_basic_file);
        return;
    }
    // The build is the document's only once the open has succeeded: a refused file changes
    // nothing.
    const int build = detect_version(path);
    if (!is_known_build(build)) {
        show_input_message(ui, input_message::unknown_build_to_load);
        return;
    }
    const auto read = read_basic(path, build);
    if (!read) {
        show_file_message(ui, file_message::cannot_load_file);
        return;
    }
    editor_document& document = form.document();
    load_basic(document, *read, path, build, "Open " + file_name_of(path));
    document.context().loaded.basic = true;
    show_loaded_records(form);
    ui.show_message("Basic settings loaded from " + path);
}

void open_bdefaults(TForm1& form, started_by by) {
    interaction& ui = form.ui();
    editor_document& document = form.document();
    const auto defaults =
        load_basic_defaults(document.context().program_dir, document.basic().enemy_groups);
    if (!defaults) {
        document.context().last_error = static_cast<int>(file_message::cannot_load_basic_defaults);
        show_file_message(ui, file_message::cannot_load_basic_defaults);
        return;
    }
    // The defaults replace the tables and the page. Asked for by the user over edits or over
    // an executable's data, they are a change of their own that no file holds yet; a session
    // that names no executable simply starts from them.
    const bool counts_as_change =
        defaults_count_as_change(by == started_by::user, document.unsaved(data_side::basic),
                                 document.file(data_side::basic));
    load_basic(document, *defaults, "", -1, "Load defaults", !counts_as_change);
    document.context().loaded.basic = true;
    show_loaded_records(form);
    ui.show_message("Basic settings reset to default.");
}

void save_basic(TForm1& form, started_by by) {
    const std::string file = form.document().file(data_side::basic);
    if (file.empty()) {
        save_as_basic(form, by);
        return;
    }
    if (!check_basic_page(form.basic)) {
        show_input_message(form.ui(), input_message::invalid_basic_to_save);
        return;
    }
    store_page(form);
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name = file;
    save_basic_data(form);
}

void save_as_basic(TForm1& form, started_by) {
    if (!check_basic_page(form.basic)) {
        show_input_message(form.ui(), input_message::invalid_basic_to_save);
        return;
    }
    store_page(form);
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name.clear();
    form.SaveDialog1.filter = executable_filter;
    run_file_dialog(form.ui(), form.document(), form.SaveDialog1, file_kind::executable,
                    dialog_use::save);
    if (!form.SaveDialog1.file_name.empty()) {
        save_basic_data(form);
    }
}

void save_basic_data(TForm1& form) {
    interaction& ui = form.ui();
    const std::string path = form.SaveDialog1.file_name;
    if (!file_exists(path)) {
        show_input_message(ui, input_message::missing_basic_target);
        return;
    }
    const int build = detect_version(path);
    if (!is_known_build(build)) {
        show_input_message(ui, input_message::unknown_build_to_save);
        return;
    }
    editor_document& document = form.document();
    const int mode = document.basic().patched ? 1 : 0;
    if (!write_basic(document, path, build, mode)) {
        show_file_message(ui, file_message::cannot_save_file);
        return;
    }
    document.mark_saved(data_side::basic, path, build);
    document.context().loaded.basic = true;
    ui.show_message("Basic data saved to " + path);
}

void save_all(TForm1& form, started_by by) {
    // The map data file is saved whatever became of the executable: a refused or failed basic
    // save, an I/O error included, must not cost the user the sector edits. Such an error is
    // reported here, before the map data file's own save runs.
    run_handler(form.ui(), [&form, by] { save_basic(form, by); });
    write_additional(form, by);
}
