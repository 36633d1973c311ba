#include "editor/exe/basic_commands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_commands.h"
#include "editor/state/data_reports.h"
#include "editor/state/editor_state.h"
#include "editor/state/file_dialogs.h"
#include "editor/state/handler.h"
#include "editor/state/message_boxes.h"
#include "lib/exe/builds.h"
#include "lib/io/file_exists.h"
#include "lib/text/text_helpers.h"

namespace {

const char* const executable_filter = "Harrowmark executable (*.EXE)|*.EXE";

bool is_known_build(int index) {
    return index >= 1 && index <= build_count;
}

void set_patch_box(TForm1& form, bool ticked) {
    const QSignalBlocker quiet(form.basic.CheckBox1);
    form.basic.CheckBox1->setChecked(ticked);
}

// After an open or a reset the page shows mine 1 and the group chosen in the list; what was
// typed there is replaced.
void show_loaded_records(TForm1& form) {
    state.current_mine = 1;
    state.current_enemy_group = selected_enemy_group(form.basic);
    basic2form(form.basic);
    mine2form(form.basic);
}

void store_page(TForm1& form) {
    form2basic(form.basic);
    form2mine(form.basic);
}

}  // namespace

void show_basic_file(TForm1& form) {
    if (state.basic_file.empty()) {
        form.Edit1->setText(no_file_opened_text);
        form.Edit2->setText(no_version_text);
        return;
    }
    form.Edit1->setText(path_to_qt(state.basic_file));
    form.Edit2->setText(to_qt(state.versions[state.version_index].label));
}

void open_basic(TForm1& form, QObject* sender) {
    interaction& ui = form.ui();
    if (sender != nullptr) {
        form.OpenDialog1.file_name.clear();
        form.OpenDialog1.filter = executable_filter;
        run_file_dialog(ui, form.OpenDialog1, file_kind::executable, dialog_use::open);
    }
    const std::string path = form.OpenDialog1.file_name;
    if (path.empty()) {
        return;
    }
    if (!file_exists(path)) {
        show_input_message(ui, 7);
        return;
    }
    detect_version(path);
    if (!is_known_build(state.version_index)) {
        show_input_message(ui, 6);
        return;
    }
    bool patched = false;
    if (!read_basic(path, patched)) {
        show_file_message(ui, 7);
        return;
    }
    state.basic_file = path;
    report_load(data_side::basic, "Open " + file_name_of(path));
    state.loaded.basic = true;
    show_basic_file(form);
    show_loaded_records(form);
    set_patch_box(form, patched);
    ui.show_message("Basic settings loaded from " + path);
}

void open_bdefaults(TForm1& form, QObject* sender) {
    interaction& ui = form.ui();
    if (!load_basic_defaults()) {
        state.last_error = 9;
        show_file_message(ui, 9);
        return;
    }
    // The defaults replace the tables and the page. Asked for by the user over edits or over
    // an executable's data, they are a change of their own that no file holds yet; a session
    // that names no executable simply starts from them.
    report_load(data_side::basic, "Load defaults",
                !defaults_count_as_change(sender, state.unsaved.basic, state.basic_file));
    show_loaded_records(form);
    state.basic_file.clear();
    state.loaded.basic = true;
    state.version_index = -1;
    show_basic_file(form);
    set_patch_box(form, false);
    ui.show_message("Basic settings reset to default.");
}

void save_basic(TForm1& form, QObject* sender) {
    if (state.basic_file.empty()) {
        save_as_basic(form, sender);
        return;
    }
    if (!check_basic_page(form.basic)) {
        show_input_message(form.ui(), 8);
        return;
    }
    store_page(form);
    form.SaveDialog1.file_name = state.basic_file;
    save_basic_data(form);
    form.SaveDialog1.file_name.clear();
}

void save_as_basic(TForm1& form, QObject*) {
    if (!check_basic_page(form.basic)) {
        show_input_message(form.ui(), 8);
        return;
    }
    store_page(form);
    form.SaveDialog1.file_name.clear();
    form.SaveDialog1.filter = executable_filter;
    run_file_dialog(form.ui(), form.SaveDialog1, file_kind::executable, dialog_use::save);
    if (!form.SaveDialog1.file_name.empty()) {
        save_basic_data(form);
    }
    form.SaveDialog1.file_name.clear();
}

void save_basic_data(TForm1& form) {
    interaction& ui = form.ui();
    const std::string path = form.SaveDialog1.file_name;
    if (!file_exists(path)) {
        show_input_message(ui, 4);
        return;
    }
    detect_version(path);
    if (!is_known_build(state.version_index)) {
        show_input_message(ui, 5);
        return;
    }
    const int mode = form.basic.CheckBox1->isChecked() ? 1 : 0;
    if (!write_basic(path, mode)) {
        show_file_message(ui, 8);
        return;
    }
    state.basic_file = path;
    report_save(data_side::basic);
    state.loaded.basic = true;
    show_basic_file(form);
    ui.show_message("Basic data saved to " + path);
}

void save_all(TForm1& form, QObject* sender) {
    // The map data file is saved whatever became of the executable: a refused or failed basic
    // save, an I/O error included, must not cost the user the sector edits. Such an error is
    // reported here, before the map data file's own save runs.
    run_handler(form.ui(), [&form, sender] { save_basic(form, sender); });
    write_additional(form, sender);
}
