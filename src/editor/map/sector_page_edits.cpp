/*
 * Binds each field of the page to the document, so that a user's change is stored as soon as
 * value_in accepts it.
 */
#include "editor/map/sector_page_edits.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/form/user_changes.h"
#include "editor/map/sector_page.h"

void store_sector_page_edits(const sector_page_controls& page, editor_document& document) {
    for (const sector_field_control& field : sector_fields(page)) {
        // The field is copied, as the handler outlives the loop; the document is held by reference
        // and must outlive the handler.
        const auto store = [&document, field](bool typed) {
            if (const auto value = value_in(field)) {
                set_sector_field(document, field.field, *value, typed, field.control());
            }
        };
        if (field.box != nullptr) {
            on_user_change(document, field.box, store);
        } else {
            on_user_change(document, field.edit, store);
        }
    }
}
