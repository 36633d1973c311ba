#include "editor/window/unsaved_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

#include "editor/exe/basic_commands.h"
#include "editor/form/main_window.h"
#include "editor/state/editor_state.h"
#include "editor/window/unsaved_marker.h"

namespace {

void on_user_edit(TForm1& form, QLineEdit* edit, bool unsaved_changes::*side) {
    QObject::connect(edit, &QLineEdit::textEdited, &form, [&form, side] {
        state.unsaved.*side = true;
        show_unsaved_state(form);
    });
}

void on_user_edit(TForm1& form, QComboBox* box, bool unsaved_changes::*side) {
    on_user_edit(form, box->lineEdit(), side);
    QObject::connect(box, &QComboBox::textActivated, &form, [&form, side] {
        state.unsaved.*side = true;
        show_unsaved_state(form);
    });
}

}  // namespace

// "Save all" over both sides, also one without changes: each save clears its side once its
// file is written, so marking both first shows afterwards which saves did not succeed. A side
// whose save failed keeps the state it had before.
bool save_all_succeeded(TForm1& form) {
    const unsaved_changes before = state.unsaved;
    state.unsaved = {true, true};
    form.run([&form] { save_all(form, form.Button9); });
    const bool saved = !state.unsaved.any();
    state.unsaved.basic = state.unsaved.basic && before.basic;
    state.unsaved.additional = state.unsaved.additional && before.additional;
    return saved;
}

void watch_page_edits(TForm1& form) {
    const auto basic = &unsaved_changes::basic;
    for (QLineEdit* edit :
         {form.basic.Edit7, form.basic.Edit8, form.basic.Edit9, form.basic.Edit10,
          form.basic.Edit11, form.basic.Edit12, form.basic.Edit13, form.basic.Edit14}) {
        on_user_edit(form, edit, basic);
    }
    on_user_edit(form, form.basic.ComboBox7, basic);
    QObject::connect(form.basic.CheckBox1, &QCheckBox::clicked, &form, [&form] {
        state.unsaved.basic = true;
        show_unsaved_state(form);
    });

    const auto additional = &unsaved_changes::additional;
    const auto& page = form.sector_page;
    for (QComboBox* box :
         {page.ComboBox1, page.ComboBox2, page.ComboBox3, page.ComboBox4, page.ComboBox5}) {
        on_user_edit(form, box, additional);
    }
    for (QLineEdit* edit : {page.Edit4, page.Edit5, page.Edit6}) {
        on_user_edit(form, edit, additional);
    }
}

bool may_close(TForm1& form) {
    if (!state.unsaved.any()) {
        return true;
    }
    switch (form.ui().ask_save_all(unsaved_changes_question(state.unsaved))) {
        case save_all_answer::save_all:
            return save_all_succeeded(form);
        case save_all_answer::discard:
            return true;
        case save_all_answer::cancel:
            return false;
    }
    return false;
}
