/*
 * Moves a sector record between the document and the eight fields of the page. value_in is the one
 * judge of what a field holds: the checks, the refresh and the storing all go through it, so a
 * rule changed there changes them together. additional2form overwrites the fields whatever they
 * hold, while refresh_sector_page spares text the user is still typing. Both leave the page alone
 * when the current sector has no record.
 */
#include "editor/map/sector_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/form/control_text.h"
#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "editor/state/edit_mode.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/neighbours.h"
#include "lib/map/sector_types.h"
#include "lib/text/text_helpers.h"

namespace {

std::uint8_t stored(const editor_document& document, sector_field field) {
    return document.sector(document.current_sector()).*member_of(field);
}

// A value without an item (39..255) shows as the empty text.
void show_value(const sector_field_control& field, std::uint8_t value) {
    if (field.box != nullptr) {
        show_item(field.box, value);
    } else {
        field.edit->setText(to_qt(decimal_text(value)));
    }
}

QLineEdit* typing_of(const sector_field_control& field) {
    // The line edit inside the box carries the mark of typed text, as the plain field does.
    return field.box != nullptr ? field.box->lineEdit() : field.edit;
}

bool has_current_record(const editor_document& document) {
    return document.current_sector() >= sector_table::first &&
           document.current_sector() <= sector_table::last;
}

}  // namespace

std::optional<std::uint8_t> value_in(const sector_field_control& field) {
    if (field.box != nullptr) {
        const int index = get_secinfo(text_of(field.box));
        return index >= 0 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(index))
                          : std::nullopt;
    }
    const std::string text = text_of(field.edit);
    // The test comes first, so that std::stoi gets text it can convert and the cast loses nothing:
    // "255" gives 255, while "256" gives no value.
    return is_byte_text(text)
               ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(std::stoi(text)))
               : std::nullopt;
}

void additional2form(const sector_page_controls& page, const editor_document& document) {
    if (!has_current_record(document)) {
        return;
    }
    // The counts first, then the ways and the type, as the page has always filled them.
    const auto fields = sector_fields(page);
    // The indexes count on the order of sector_fields: 0 is the type, 1 to 4 the ways, 5 to 7 the
    // counts. A change of that order has to be made here too.
    for (const std::size_t index : {5, 6, 7, 1, 2, 3, 4, 0}) {
        show_value(fields[index], stored(document, fields[index].field));
    }
    if (document.on_sector_page()) {
        additional_memo(page, document);
    }
}

void refresh_sector_page(const sector_page_controls& page, const editor_document& document) {
    if (!has_current_record(document)) {
        return;
    }
    for (const sector_field_control& field : sector_fields(page)) {
        const std::uint8_t value = stored(document, field.field);
        const std::optional<std::uint8_t> shown = value_in(field);
        const bool typed_no_value = !shown && typing_of(field)->isModified();
        // An empty shown differs from every stored value, so typed_no_value has to guard the text:
        // with 30 stored, a typed "300" stays, while a "40" is replaced by 30.
        if (shown != value && !typed_no_value) {
            show_value(field, value);
        }
    }
    if (document.on_sector_page()) {
        additional_memo(page, document);
    }
}

void form2additional(const sector_page_controls& page, editor_document& document) {
    sector_record record = document.sector(document.current_sector());
    for (const sector_field_control& field : sector_fields(page)) {
        // A field without a value would be stored as 0, hence the check beforehand.
        record.*member_of(field.field) = value_in(field).value_or(0);
    }
    store_sector_record(document, document.current_sector(), record);
}

QWidget* first_invalid_field(const sector_page_controls& page) {
    for (const sector_field_control& field : sector_fields(page)) {
        if (!value_in(field)) {
            return field.control();
        }
    }
    return nullptr;
}

bool check_additional(const sector_page_controls& page) {
    return first_invalid_field(page) == nullptr;
}

void additional_memo(const sector_page_controls& page, const editor_document& document) {
    if (!has_current_record(document)) {
        return;
    }
    page.GroupBox2->setTitle(to_qt("Sector: " + sector_name(document.current_sector())));
    page.Memo2->clear();
    for (const std::string& line :
         neighbour_description(document.sectors(), document.current_sector())) {
        page.Memo2->appendPlainText(to_qt(line));
    }
}

bool holds_unstored_text(const sector_page_controls& page) {
    for (const sector_field_control& field : sector_fields(page)) {
        // Both tests count: a field the program itself filled with a value that has no item is no
        // change by the user.
        if (!value_in(field) && typing_of(field)->isModified()) {
            return true;
        }
    }
    return false;
}
