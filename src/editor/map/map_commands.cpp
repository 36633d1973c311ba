#include "editor/map/map_commands.h"

#include <QLineEdit>
#include <string>

#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_page.h"
#include "editor/map/sector_tables.h"
#include "editor/state/data_reports.h"
#include "editor/state/editor_state.h"
#include "editor/state/file_dialogs.h"
#include "editor/state/message_boxes.h"
#include "lib/io/data_files.h"
#include "lib/io/file_exists.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr const char* map_data_filter = "File with additional map data (*.BIN)|*.BIN";
constexpr unsigned cannot_load_defaults = 2;
constexpr unsigned cannot_load_file = 7;
constexpr unsigned cannot_save_file = 8;
constexpr unsigned invalid_sector_for_save = 9;
constexpr int sector_settings_mode = 1;
constexpr int basic_settings_mode = 0;

// Reads tlx_add.dat into the table; when it cannot be opened, says so and gives false.
bool read_default_map_data(TForm1& form) {
    if (read_map_data(state.program_dir + map_defaults_name)) {
        return true;
    }
    state.last_error = static_cast<int>(cannot_load_defaults);
    show_file_message(form.ui(), cannot_load_defaults);
    return false;
}

// A save stores the shown sector first; a sector with invalid values stops it with its
// message.
bool store_shown_sector(TForm1& form) {
    if (!check_additional(form.sector_page)) {
        show_input_message(form.ui(), invalid_sector_for_save);
        return false;
    }
    form2additional(form.sector_page);
    return true;
}

// Loading always starts the page again at sector A1.
void show_first_sector(TForm1& form) {
    state.current_sector = 1;
    additional2form(form.sector_page);
}

}  // namespace

void show_file_in_use(TForm1& form) {
    form.Edit3->setText(state.additional_file.empty() ? QString(no_file_opened_text)
                                                      : path_to_qt(state.additional_file));
}

void load_additional_defaults(TForm1& form) {
    // A valid sector before anything else, so that the page and a map click have a record to
    // work on even when the defaults cannot be read.
    state.current_sector = 1;
    if (!read_default_map_data(form)) {
        return;
    }
    // Shown as on the active page, so the caption and the description are filled too.
    state.edit_mode = sector_settings_mode;
    additional2form(form.sector_page);
    state.edit_mode = basic_settings_mode;
}

void open_additional(TForm1& form, QObject* sender) {
    const emptied_on_exit hand_over(form.OpenDialog1);
    if (sender != nullptr) {
        form.OpenDialog1.filter = map_data_filter;
        form.OpenDialog1.file_name.clear();
        run_file_dialog(form.ui(), form.OpenDialog1, file_kind::map_data, dialog_use::open);
    }
    const std::string path = form.OpenDialog1.file_name;
    if (path.empty()) {
        return;
    }
    if (!file_exists(path) || !read_map_data(path)) {
        show_file_message(form.ui(), cannot_load_file);
        return;
    }
    state.additional_file = path;
    report_load(data_side::additional, "Open " + file_name_of(path));
    state.loaded.additional = true;
    show_file_in_use(form);
    show_first_sector(form);
    form.ui().show_message("Additional data loaded from \r" + state.additional_file);
}

void open_adefaults(TForm1& form, QObject* sender) {
    if (!read_default_map_data(form)) {
        return;
    }
    // As on the basic side: asked for by the user over edits or over a map data file's data,
    // the defaults are a change that no file holds yet.
    report_load(data_side::additional, "Load defaults",
                !defaults_count_as_change(sender, state.unsaved.additional, state.additional_file));
    show_first_sector(form);
    form.ui().show_message("Additional settings reset to default.");
    state.additional_file.clear();
    state.loaded.additional = true;
    show_file_in_use(form);
}

void save_additional_data(TForm1& form) {
    form.SaveDialog1.file_name = force_extension(form.SaveDialog1.file_name, "bin");
    const std::string path = form.SaveDialog1.file_name;
    if (!write_map_data(path)) {
        show_file_message(form.ui(), cannot_save_file);
        return;
    }
    state.additional_file = path;
    report_save(data_side::additional);
    state.loaded.additional = true;
    show_file_in_use(form);
    form.ui().show_message("Additional data saved to " + state.additional_file);
}

void save_as_additional(TForm1& form, QObject* /*sender*/) {
    if (!store_shown_sector(form)) {
        return;
    }
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name.clear();
    form.SaveDialog1.filter = map_data_filter;
    run_file_dialog(form.ui(), form.SaveDialog1, file_kind::map_data, dialog_use::save);
    if (!form.SaveDialog1.file_name.empty()) {
        save_additional_data(form);
    }
}

void write_additional(TForm1& form, QObject* /*sender*/) {
    if (state.additional_file.empty()) {
        save_as_additional(form);
        return;
    }
    if (!store_shown_sector(form)) {
        return;
    }
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name = state.additional_file;
    save_additional_data(form);
}
