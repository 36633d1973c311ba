#include "editor/window/unsaved_edits.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/map/map_commands.h"
#include "editor/state/handler.h"
#include "editor/window/main_window.h"
#include "editor/window/unsaved_marker.h"

// Saves the sides that hold changes, as "Save all" saves them: the executable first, and the
// map data file whatever became of it.
bool save_all_succeeded(TForm1& form) {
    const unsaved_changes changed = unsaved_state(form);
    const editor_parts parts = form.parts();
    const editor_document& document = form.document();
    const int basic_saves = document.saves(data_side::basic);
    const int additional_saves = document.saves(data_side::additional);
    form.run([&parts, changed] {
        if (changed.basic) {
            run_handler(parts.ui, [&parts] { save_basic(parts, started_by::user); });
        }
        if (changed.additional) {
            write_additional(parts, started_by::user);
        }
    });
    // A side reloaded in place of its save (its file had changed on disk) holds nothing unsaved
    // but was not saved: the edits it held are only in the history, which closing would lose.
    const unsaved_changes after = unsaved_state(form);
    const bool basic_saved = !after.basic && document.saves(data_side::basic) > basic_saves;
    const bool additional_saved =
        !after.additional && document.saves(data_side::additional) > additional_saves;
    return (!changed.basic || basic_saved) && (!changed.additional || additional_saved);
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

void bind_save_shortcut(TForm1& form) {
    auto* save = new QAction(&form);
    save->setObjectName("SaveUnsaved");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::WindowShortcut);
    form.addAction(save);
    QObject::connect(save, &QAction::triggered, &form, [&form] {
        if (unsaved_state(form).any()) {
            save_all_succeeded(form);
        }
        show_unsaved_state(form);
    });
}
