#include "editor/map/sector_page_edits.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/form/main_window.h"
#include "editor/form/user_changes.h"
#include "editor/map/sector_page.h"

void store_sector_page_edits(TForm1& form) {
    for (const sector_field_control& field : sector_fields(form.sector_page)) {
        const auto store = [&form, field](bool typed) {
            if (const auto value = value_in(field)) {
                set_sector_field(form.document(), field.field, *value, typed, field.control());
            }
        };
        if (field.box != nullptr) {
            on_user_change(form, field.box, store);
        } else {
            on_user_change(form, field.edit, store);
        }
    }
}
