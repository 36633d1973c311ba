/*
 * Gives the open and save dialogs a title and a starting folder for each kind of file.
 * run_file_dialog notes the file name, shows the dialog, then compares the name to see whether a
 * new file was chosen. The folder memory lives in the document's run context, so it outlasts a
 * single dialog.
 */
#include "editor/document/file_dialogs.h"

#include "editor/document/editor_document.h"
#include "lib/text/text_helpers.h"

namespace {

struct kind_texts {
    const char* open_title;
    const char* save_title;
};

// Indexed by dialog_kind. Pictures are only ever opened.
constexpr kind_texts texts[] = {
    {"Open the basic settings of a game executable",
     "Save the basic settings into a game executable"},
    {"Open a map data file", "Save the map data file"},
    {"Load a map image", "Load a map image"},
};

const std::string& file_in_use(const editor_document& document, dialog_kind kind) {
    switch (kind) {
        case dialog_kind::executable:
            return document.file(data_side::basic);
        case dialog_kind::map_data:
            return document.file(data_side::additional);
        default:
            return document.context().map_file;
    }
}

dialog_folder_memory& memory_of(editor_document& document, dialog_kind kind) {
    return document.context().dialog_folders[static_cast<std::size_t>(kind)];
}

// The folder of the file last used: a file in use that changed since the folder was last
// taken is newer than any choice remembered.
std::string start_folder(editor_document& document, dialog_kind kind) {
    dialog_folder_memory& memory = memory_of(document, kind);
    const std::string& in_use = file_in_use(document, kind);
    // If /a/x is in use and the user then picks from /b, the next dialog starts in /b, as the file
    // in use has not changed. Once /c/y comes into use, /c wins. A name that became empty is
    // noted, but the folder stays.
    if (in_use != memory.in_use_seen) {
        memory.in_use_seen = in_use;
        if (!in_use.empty()) {
            memory.folder = directory_of(in_use);
        }
    }
    return memory.folder.empty() ? document.context().program_dir : memory.folder;
}

void remember_choice(editor_document& document, dialog_kind kind, const std::string& before,
                     const file_dialog& dialog) {
    // An unchanged name counts as no choice. Callers that need every pick remembered must clear
    // the name first, as choose_file does.
    if (!dialog.file_name.empty() && dialog.file_name != before) {
        memory_of(document, kind).folder = directory_of(dialog.file_name);
    }
}

}  // namespace

void run_file_dialog(interaction& ui, editor_document& document, file_dialog& dialog,
                     dialog_kind kind, dialog_use use) {
    const std::string before = dialog.file_name;
    const kind_texts& kind_text = texts[static_cast<int>(kind)];
    dialog.title = use == dialog_use::open ? kind_text.open_title : kind_text.save_title;
    dialog.folder = start_folder(document, kind);
    if (use == dialog_use::open) {
        ui.run_open_dialog(dialog);
    } else {
        ui.run_save_dialog(dialog);
    }
    remember_choice(document, kind, before, dialog);
}

void choose_file(interaction& ui, editor_document& document, file_dialog& dialog,
                 const char* filter, dialog_kind kind, dialog_use use) {
    dialog.file_name.clear();
    dialog.filter = filter;
    run_file_dialog(ui, document, dialog, kind, use);
}
