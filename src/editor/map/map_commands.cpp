#include "editor/map/map_commands.h"

#include <optional>
#include <string>

#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/document/outside_change.h"
#include "editor/document/sector_operations.h"
#include "editor/form/editor_parts.h"
#include "editor/map/sector_page.h"
#include "editor/map/sector_tables.h"
#include "editor/state/edit_mode.h"
#include "editor/state/message_boxes.h"
#include "editor/state/unsaved_changes.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/file_exists.h"
#include "lib/io/file_lock.h"
#include "lib/io/file_stamp.h"
#include "lib/kind/file_kind.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr const char* map_data_filter = "File with additional map data (*.BIN)|*.BIN";

// Reads tlx_add.dat; when it cannot be opened, says so and gives nothing.
std::optional<sector_table> read_default_map_data(editor_document& document, interaction& ui) {
    auto sectors = read_map_data(document.context().program_dir + map_defaults_name);
    if (!sectors) {
        document.context().last_error = static_cast<int>(file_message::map_defaults);
        show_file_message(ui, file_message::map_defaults);
    }
    return sectors;
}

// A save stores the shown sector first; a sector with invalid values stops it with its
// message.
bool store_shown_sector(const editor_parts& parts) {
    if (!check_additional(parts.sector_page)) {
        show_input_message(parts.ui, input_message::invalid_additional_to_save);
        return false;
    }
    form2additional(parts.sector_page, parts.document);
    return true;
}

// A save writes the 2,304 bytes of a map data file over what stands at the path. Over a file
// that is not one (a picture named .bin, a longer file whose first 2,304 bytes were opened) the
// user is asked first, told what the file is. True when the save may go on.
bool may_write_map_data_over(interaction& ui, const std::string& path) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        return true;  // nothing there, or what the save itself reports
    }
    file_source source(file);
    const auto kept = kind_to_keep(source, path, output_kind::map_data);
    if (!kept) {
        return true;
    }
    return ui.confirm(path + ": it is " + kept->what + ".\r" +
                      "Saving replaces it with the 2,304 bytes of the map data. Replace it?");
}

// Reads the file into the document as one step named `verb` and the file's name, and says so.
bool load_map_data_file(editor_document& document, interaction& ui, const std::string& path,
                        const std::string& verb, const std::string& said) {
    // Taken before the read: a change while it reads is then told afterwards, never missed.
    const auto stamp = stamp_of(path);
    const auto sectors = file_exists(path) ? read_map_data(path) : std::nullopt;
    if (!sectors) {
        show_file_message(ui, file_message::cannot_load_file);
        return false;
    }
    load_sectors(document, *sectors, path, verb + " " + file_name_of(path));
    document.remember_stamp(data_side::additional, path, stamp);
    document.context().loaded.additional = true;
    ui.show_message(said + " \r" + path);
    return true;
}

}  // namespace

bool open_map_data_file(editor_document& document, interaction& ui, const std::string& path) {
    return load_map_data_file(document, ui, path, "Open", "Additional data loaded from");
}

bool reload_map_data_file(editor_document& document, interaction& ui) {
    return load_map_data_file(document, ui, document.file(data_side::additional), "Reload",
                              "Additional data reloaded from");
}

bool load_map_data_defaults(editor_document& document, interaction& ui, bool asked_by_user) {
    const auto sectors = read_default_map_data(document, ui);
    if (!sectors) {
        return false;
    }
    const bool counts_as_change =
        defaults_count_as_change(asked_by_user, document.unsaved(data_side::additional),
                                 document.file(data_side::additional));
    load_sectors(document, *sectors, "", "Load defaults", !counts_as_change);
    ui.show_message("Additional settings reset to default.");
    document.context().loaded.additional = true;
    return true;
}

bool save_map_data_file(editor_document& document, interaction& ui, const std::string& path) {
    // Held from the look at what stands there to the end of the write: another writer of the
    // file (hmktool) waits for it, or this save waits for the other and is reported.
    const file_lock one_writer(path);
    const auto reload = [&document, &ui] { reload_map_data_file(document, ui); };
    if (!may_write_over_outside_change(document, ui, data_side::additional, path, reload) ||
        !may_write_map_data_over(ui, path)) {
        return false;
    }
    if (!write_map_data(document, path)) {
        show_file_message(ui, file_message::cannot_save_file);
        return false;
    }
    document.mark_saved(data_side::additional, path);
    // What this save wrote, taken before the lock lets another writer in.
    document.remember_stamp(data_side::additional, path, stamp_of(path));
    document.context().loaded.additional = true;
    ui.show_message("Additional data saved to " + path);
    return true;
}

void load_additional_defaults(const editor_parts& parts) {
    editor_document& document = parts.document;
    // A valid sector before anything else, so that the page and a map click have a record to
    // work on even when the defaults cannot be read.
    document.set_current_sector(1);
    const auto sectors = read_default_map_data(document, parts.ui);
    if (!sectors) {
        return;
    }
    load_sectors(document, *sectors, "", "Load defaults");
    // Shown as on the active page, so the caption and the description are filled too.
    const int shown_page = document.edit_mode();
    document.set_edit_mode(additional_settings_page);
    additional2form(parts.sector_page, document);
    document.set_edit_mode(shown_page);
}

void open_additional(const editor_parts& parts, started_by by) {
    const emptied_on_exit hand_over(parts.OpenDialog1);
    if (by == started_by::user) {
        choose_file(parts.ui, parts.document, parts.OpenDialog1, map_data_filter,
                    dialog_kind::map_data, dialog_use::open);
    }
    const std::string path = parts.OpenDialog1.file_name;
    if (!path.empty() && open_map_data_file(parts.document, parts.ui, path)) {
        additional2form(parts.sector_page, parts.document);
    }
}

void open_adefaults(const editor_parts& parts, started_by by) {
    if (load_map_data_defaults(parts.document, parts.ui, by == started_by::user)) {
        additional2form(parts.sector_page, parts.document);
    }
}

void save_additional_data(const editor_parts& parts) {
    parts.SaveDialog1.file_name = force_extension(parts.SaveDialog1.file_name, "bin");
    save_map_data_file(parts.document, parts.ui, parts.SaveDialog1.file_name);
}

void save_as_additional(const editor_parts& parts, started_by) {
    if (!store_shown_sector(parts)) {
        return;
    }
    const emptied_on_exit hand_over(parts.SaveDialog1);
    choose_file(parts.ui, parts.document, parts.SaveDialog1, map_data_filter, dialog_kind::map_data,
                dialog_use::save);
    if (!parts.SaveDialog1.file_name.empty()) {
        save_additional_data(parts);
    }
}

void write_additional(const editor_parts& parts, started_by) {
    const std::string file = parts.document.file(data_side::additional);
    if (file.empty()) {
        save_as_additional(parts);
        return;
    }
    if (!store_shown_sector(parts)) {
        return;
    }
    const emptied_on_exit hand_over(parts.SaveDialog1);
    parts.SaveDialog1.file_name = file;
    save_additional_data(parts);
}
