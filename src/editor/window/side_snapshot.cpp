/*
 * Copies one side's data out of the shared editor state and later puts it back. The patch mark is
 * the exception: it is read from and written to its check box. Restoring sets the state first and
 * calls the page's display routines afterwards, so that order has to stay.
 */
#include "editor/window/side_snapshot.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "editor/exe/basic_commands.h"
#include "editor/exe/basic_page.h"
#include "editor/form/main_window.h"
#include "editor/map/map_commands.h"
#include "editor/map/sector_page.h"
#include "editor/state/editor_state.h"

side_snapshot take_snapshot(const TForm1& form, data_side side) {
    side_snapshot snapshot;
    if (side == data_side::additional) {
        snapshot.sectors = state.sectors;
        snapshot.file = state.additional_file;
        return snapshot;
    }
    snapshot.enemy_groups = state.enemy_groups;
    snapshot.mines = state.mines;
    snapshot.patched = form.basic.CheckBox1->isChecked();
    snapshot.file = state.basic_file;
    snapshot.version_index = state.version_index;
    return snapshot;
}

void restore_snapshot(TForm1& form, data_side side, const side_snapshot& snapshot, bool with_file) {
    if (side == data_side::additional) {
        state.sectors = snapshot.sectors;
        // Without the flag the data goes back while the file in use stays as it is.
        if (with_file) {
            state.additional_file = snapshot.file;
            show_file_in_use(form);
        }
        additional2form(form.sector_page);
        return;
    }
    state.enemy_groups = snapshot.enemy_groups;
    state.mines = snapshot.mines;
    {
        // Handlers connected to the box must not take this for a user's click; its signals resume
        // at the closing brace.
        const QSignalBlocker quiet(form.basic.CheckBox1);
        form.basic.CheckBox1->setChecked(snapshot.patched);
    }
    if (with_file) {
        state.basic_file = snapshot.file;
        state.version_index = snapshot.version_index;
        show_basic_file(form);
    }
    basic2form(form.basic);
    mine2form(form.basic);
}
