#include "editor/window/document_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/exe/basic_page.h"
#include "editor/form/main_window.h"
#include "editor/map/map_commands.h"
#include "editor/map/sector_page.h"
#include "editor/window/unsaved_marker.h"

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

}  // namespace

void bind_document_views(TForm1& form) {
    title_follows_typing(form);
    editor_document& document = form.document();
    QObject::connect(&document, &editor_document::sectors_changed, &form, [&form] {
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
}
