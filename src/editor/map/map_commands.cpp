#include "editor/map/map_commands.h"

#include <QLineEdit>
#include <string>

#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/document/sector_operations.h"
#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_page.h"
#include "editor/map/sector_tables.h"
#include "editor/state/edit_mode.h"
#include "editor/state/message_boxes.h"
#include "editor/state/unsaved_changes.h"
#include "lib/io/data_files.h"
#include "lib/io/file_exists.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr const char* map_data_filter = "File with additional map data (*.BIN)|*.BIN";

// Reads tlx_add.dat; when it cannot be opened, says so and gives nothing.
std::optional<sector_table> read_default_map_data(TForm1& form) {
    editor_document& document = form.document();
    auto sectors = read_map_data(document.context().program_dir + map_defaults_name);
    if (!sectors) {
        document.context().last_error = static_cast<int>(file_message::map_defaults);
        show_file_message(form.ui(), file_message::map_defaults);
    }
    return sectors;
}

// A save stores the shown sector first; a sector with invalid values stops it with its
// message.
bool store_shown_sector(TForm1& form) {
    if (!check_additional(form.sector_page)) {
        show_input_message(form.ui(), input_message::invalid_additional_to_save);
        return false;
    }
    form2additional(form.sector_page, form.document());
    return true;
}

}  // namespace

void show_file_in_use(TForm1& form) {
    const std::string& file = form.document().file(data_side::additional);
    form.Edit3->setText(file.empty() ? QString(no_file_opened_text) : path_to_qt(file));
}

void load_additional_defaults(TForm1& form) {
    editor_document& document = form.document();
    // A valid sector before anything else, so that the page and a map click have a record to
    // work on even when the defaults cannot be read.
    document.set_current_sector(1);
    const auto sectors = read_default_map_data(form);
    if (!sectors) {
        return;
    }
    // The page shows the record, with the caption and the description, as it shows every
    // table loaded.
    load_sectors(document, *sectors, "", "Load defaults");
    // Shown as on the active page, so the caption and the description are filled too.
    const int shown_page = document.edit_mode();
    document.set_edit_mode(additional_settings_page);
    additional2form(form.sector_page, document);
    document.set_edit_mode(shown_page);
}

void open_additional(TForm1& form, started_by by) {
    const emptied_on_exit hand_over(form.OpenDialog1);
    if (by == started_by::user) {
        form.OpenDialog1.filter = map_data_filter;
        form.OpenDialog1.file_name.clear();
        run_file_dialog(form.ui(), form.document(), form.OpenDialog1, file_kind::map_data,
                        dialog_use::open);
    }
    const std::string path = form.OpenDialog1.file_name;
    if (path.empty()) {
        return;
    }
    const auto sectors = file_exists(path) ? read_map_data(path) : std::nullopt;
    if (!sectors) {
        show_file_message(form.ui(), file_message::cannot_load_file);
        return;
    }
    editor_document& document = form.document();
    load_sectors(document, *sectors, path, "Open " + file_name_of(path));
    additional2form(form.sector_page, document);
    document.context().loaded.additional = true;
    form.ui().show_message("Additional data loaded from \r" + path);
}

void open_adefaults(TForm1& form, started_by by) {
    const auto sectors = read_default_map_data(form);
    if (!sectors) {
        return;
    }
    editor_document& document = form.document();
    // As on the basic side: asked for by the user over edits or over a map data file's data,
    // the defaults are a change that no file holds yet.
    const bool counts_as_change =
        defaults_count_as_change(by == started_by::user, document.unsaved(data_side::additional),
                                 document.file(data_side::additional));
    load_sectors(document, *sectors, "", "Load defaults", !counts_as_change);
    additional2form(form.sector_page, document);
    form.ui().show_message("Additional settings reset to default.");
    document.context().loaded.additional = true;
}

void save_additional_data(TForm1& form) {
    form.SaveDialog1.file_name = force_extension(form.SaveDialog1.file_name, "bin");
    const std::string path = form.SaveDialog1.file_name;
    editor_document& document = form.document();
    if (!write_map_data(document, path)) {
        show_file_message(form.ui(), file_message::cannot_save_file);
        return;
    }
    document.mark_saved(data_side::additional, path);
    document.context().loaded.additional = true;
    form.ui().show_message("Additional data saved to " + path);
}

void save_as_additional(TForm1& form, started_by) {
    if (!store_shown_sector(form)) {
        return;
    }
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name.clear();
    form.SaveDialog1.filter = map_data_filter;
    run_file_dialog(form.ui(), form.document(), form.SaveDialog1, file_kind::map_data,
                    dialog_use::save);
    if (!form.SaveDialog1.file_name.empty()) {
        save_additional_data(form);
    }
}

void write_additional(TForm1& form, started_by) {
    const std::string file = form.document().file(data_side::additional);
    if (file.empty()) {
        save_as_additional(form);
        return;
    }
    if (!store_shown_sector(form)) {
        return;
    }
    const emptied_on_exit hand_over(form.SaveDialog1);
    form.SaveDialog1.file_name = file;
    save_additional_data(form);
}
