#include "editor/window/unsaved_edits.h"

#include <QPushButton>

#include "editor/exe/basic_commands.h"
#include "editor/form/main_window.h"
#include "editor/map/map_commands.h"
#include "editor/state/handler.h"
#include "editor/window/unsaved_marker.h"

// Saves the sides that hold changes, as "Save all" saves them: the executable first, and the
// map data file whatever became of it.
bool save_all_succeeded(TForm1& form) {
    const unsaved_changes changed = unsaved_state(form);
    form.run([&form, changed] {
        if (changed.basic) {
            run_handler(form.ui(), [&form] { save_basic(form, started_by::user); });
        }
        if (changed.additional) {
            write_additional(form, started_by::user);
        }
    });
    const unsaved_changes after = unsaved_state(form);
    return !(changed.basic && after.basic) && !(changed.additional && after.additional);
}

bool may_close(TForm1& form) {
    const unsaved_changes unsaved = unsaved_state(form);
    if (!unsaved.any()) {
        return true;
    }
    switch (form.ui().ask_save_all(unsaved_changes_question(unsaved))) {
        case save_all_answer::save_all:
            return save_all_succeeded(form);
        case save_all_answer::discard:
            return true;
        case save_all_answer::cancel:
            return false;
    }
    return false;
}
