#include "editor/window/document_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <QPushButton>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_editing.h"
#include "editor/map/sector_page.h"
#include "editor/window/button_tips.h"
#include "editor/window/main_window.h"
#include "editor/window/unsaved_marker.h"
#include "lib/exe/builds.h"
#include "lib/map/sector_edits.h"

namespace {

// Text typed on a page that is no value yet is unsaved too, though the document never saw it.
void title_follows_typing(TForm1& form) {
    const basic_page_controls& basic = form.basic;
    std::vector<QLineEdit*> fields = {basic.Edit7,  basic.Edit8,  basic.Edit9,
                                      basic.Edit10, basic.Edit11, basic.Edit12,
                                      basic.Edit13, basic.Edit14, basic.ComboBox7->lineEdit()};
    for (const sector_field_control& field : sector_fields(form.sector_page)) {
        fields.push_back(field.box != nullptr ? field.box->lineEdit() : field.edit);
    }
    for (QLineEdit* field : fields) {
        QObject::connect(field, &QLineEdit::textEdited, &form, [&form] {
            if (form.started()) {
                show_unsaved_state(form);
            }
        });
    }
}

// Edit1 and Edit2 name the executable in use and its build, or say that none is in use.
void show_basic_file(TForm1& form) {
    const editor_document& document = form.document();
    const std::string& file = document.file(data_side::basic);
    const int build = document.build();
    if (file.empty() || build < 1 || build > build_count) {
        form.Edit1->setText(no_file_opened_text);
        form.Edit2->setText(no_version_text);
        return;
    }
    form.Edit1->setText(path_to_qt(file));
    form.Edit2->setText(known_build_of(build).label);
}

// Edit3 names the map data file in use, or says that none is in use.
void show_file_in_use(TForm1& form) {
    const std::string& file = form.document().file(data_side::additional);
    form.Edit3->setText(file.empty() ? QString(no_file_opened_text) : path_to_qt(file));
}

// The count of disagreeing ways stands where the user looks before saving the map data file:
// on the buttons' tips, which the fixed layout leaves room for.
void tell_disagreements(TForm1& form) {
    const std::size_t pairs = disagreeing_pairs(form.document().sectors()).size();
    const QString tip = pairs == 0 ? QString() : pairs_text(pairs) + " with the way back";
    set_tip_note(form.Button7, tip);
    set_tip_note(form.Button8, tip);
}

}  // namespace

void bind_document_views(TForm1& form) {
    title_follows_typing(form);
    editor_document& document = form.document();
    QObject::connect(&document, &editor_document::sectors_changed, &form, [&form] {
        tell_disagreements(form);
        if (form.document().history_started()) {
            refresh_sector_page(form.sector_page, form.document());
        }
    });
    QObject::connect(&document, &editor_document::basic_changed, &form, [&form] {
        const QSignalBlocker quiet(form.basic.CheckBox1);
        form.basic.CheckBox1->setChecked(form.document().basic().patched);
        if (form.document().history_started()) {
            refresh_basic_page(form.basic, form.document());
        }
    });
    // Another sector made current (a click, a key, an undo of sectors not shown): every field
    // shows its record. The basic page's records change only where the page shows them itself.
    QObject::connect(&document, &editor_document::current_changed, &form,
                     [&form, shown = document.current_sector()]() mutable {
                         const editor_document& now = form.document();
                         if (now.history_started() && now.current_sector() != shown) {
                             additional2form(form.sector_page, now);
                         }
                         shown = now.current_sector();
                     });
    QObject::connect(&document, &editor_document::file_changed, &form, [&form](data_side side) {
        side == data_side::basic ? show_basic_file(form) : show_file_in_use(form);
    });
    QObject::connect(&document, &editor_document::clean_changed, &form,
                     [&form] { show_unsaved_state(form); });
    tell_disagreements(form);
}
