#include "editor/exe/basic_startup.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "editor/exe/basic_page.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/state/editor_state.h"
#include "editor/state/message_boxes.h"
#include "lib/io/data_files.h"

void init_basic_settings(TForm1& form) {
    const basic_page_controls& page = form.basic;
    state.current_enemy_group = 1;
    state.current_mine = 1;
    {
        const QSignalBlocker quiet(page.CheckBox1);
        page.CheckBox1->setChecked(false);
    }
    init_version_offsets();
    init_enemy_groups();
    const bool mines_read = init_towns_and_mines();
    fill_town_list(page);
    if (mines_read) {
        mine2form(page);
    } else {
        show_file_message(form.ui(), 3);
    }
    {
        const QSignalBlocker quiet(page.ListBox1);
        for (const auto& group : state.enemy_groups) {
            page.ListBox1->addItem(to_qt(group.label));
        }
        page.ListBox1->setCurrentRow(0);
    }
    if (read_enemy_defaults(state.program_dir + enemy_defaults_name)) {
        basic2form(page);
    } else {
        show_file_message(form.ui(), 1);
    }
}
