/*
 * Words the message for a refused sector page: the standard text, then the first field value_in
 * rejects and why. The fields are walked in the same order as in first_invalid_field, so the note
 * and the control found there agree.
 */
#include "editor/map/sector_page_refusal.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/form/control_text.h"
#include "editor/map/sector_page.h"
#include "editor/state/interaction.h"
#include "lib/map/sector_types.h"
#include "lib/text/text_records.h"

std::string invalid_field_note(const sector_page_controls& page) {
    for (const sector_field_control& field : sector_fields(page)) {
        if (value_in(field)) {
            continue;
        }
        const std::string name = from_qt(field.control()->accessibleName());
        const std::string why =
            field.box != nullptr ? unknown_type_note(text_of(field.box))
                                 : quoted_text(text_of(field.edit)) + " is no number from 0 to 255";
        // A field without an accessible name gives the reason alone.
        return name.empty() ? why : name + ": " + why;
    }
    return "";
}

void refuse_sector_page(interaction& ui, input_message message, const sector_page_controls& page) {
    std::string text = input_message_text(static_cast<unsigned>(message));
    const std::string note = invalid_field_note(page);
    if (!note.empty()) {
        text += "\r" + note;
    }
    ui.show_message(text);
}
