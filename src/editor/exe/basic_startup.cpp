/*
 * Fills the document and the page in stages, so that a default file that cannot be opened leaves
 * the start values in place. Labels and mines are loaded first, then the page lists are filled,
 * and the groups from their default file come last. Each stage is loaded into the document before
 * the page shows it, because the show functions read from there.
 */
#include "editor/exe/basic_startup.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/form/editor_parts.h"
#include "editor/form/qt_text.h"
#include "editor/state/message_boxes.h"
#include "lib/io/data_files.h"

namespace {

// What start-up reads becomes the document's basic data; no file is in use yet.
void take_defaults(editor_document& document, const basic_data& data) {
    load_basic(document, data, "", -1, "Load defaults");
}

}  // namespace

void init_basic_settings(const editor_parts& parts) {
    editor_document& document = parts.document;
    const basic_page_controls& page = parts.basic;
    // mine2form and basic2form use these numbers as indexes, so they are set before anything is
    // shown.
    document.set_current_enemy_group(1);
    document.set_current_mine(1);
    basic_data data;
    data.patched = false;
    {
        const QSignalBlocker quiet(page.CheckBox1);
        page.CheckBox1->setChecked(false);
    }
    data.enemy_groups = init_enemy_groups();
    const bool mines_read = init_towns_and_mines(document, data.mines);
    take_defaults(document, data);
    fill_town_list(page);
    if (mines_read) {
        mine2form(page, document);
    } else {
        show_file_message(parts.ui, file_message::mine_defaults);
    }
    {
        const QSignalBlocker quiet(page.ListBox1);
        for (const auto& group : document.basic().enemy_groups) {
            page.ListBox1->addItem(to_qt(group.label));
        }
        page.ListBox1->setCurrentRow(0);
    }
    const auto groups = read_enemy_defaults(document.context().program_dir + enemy_defaults_name);
    if (groups) {
        data.enemy_groups = *groups;
        // data still holds the mines from above, so this second load brings in the groups without
        // losing them.
        take_defaults(document, data);
        basic2form(page, document);
    } else {
        show_file_message(parts.ui, file_message::basic_defaults);
    }
}
