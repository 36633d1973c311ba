#include "editor/map/sector_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdint>

#include "editor/form/control_text.h"
#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "editor/state/editor_state.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/neighbours.h"
#include "lib/map/sector_types.h"
#include "lib/text/text_helpers.h"

namespace {

enum { sector_settings_mode = 1 };

sector_record& current_record() {
    return state.sectors[state.current_sector];
}

// A value without an item (39..255) shows as the empty text.
void show_type(QComboBox* box, std::uint8_t value) {
    show_item(box, value);
}

// The value of a count that check_additional accepted.
std::uint8_t count_of(const QLineEdit* edit) {
    bool ok = false;
    const unsigned value = edit->text().toUInt(&ok);
    return ok && value <= 255 ? static_cast<std::uint8_t>(value) : 0;
}

// The index of a type name that check_additional accepted.
std::uint8_t type_of(const QComboBox* box) {
    const int index = get_secinfo(text_of(box));
    return index < 0 ? 0 : static_cast<std::uint8_t>(index);
}

}  // namespace

void additional2form(const sector_page_controls& page) {
    const sector_record& record = current_record();
    page.Edit4->setText(to_qt(decimal_text(record.yellow_shirts)));
    page.Edit5->setText(to_qt(decimal_text(record.red_shirts)));
    page.Edit6->setText(to_qt(decimal_text(record.black_shirts)));
    show_type(page.ComboBox2, record.way_north);
    show_type(page.ComboBox3, record.way_east);
    show_type(page.ComboBox4, record.way_south);
    show_type(page.ComboBox5, record.way_west);
    show_type(page.ComboBox1, record.sector_type);
    if (state.edit_mode == sector_settings_mode) {
        additional_memo(page);
    }
}

void form2additional(const sector_page_controls& page) {
    sector_record& record = current_record();
    record.yellow_shirts = count_of(page.Edit4);
    record.red_shirts = count_of(page.Edit5);
    record.black_shirts = count_of(page.Edit6);
    record.sector_type = type_of(page.ComboBox1);
    record.way_north = type_of(page.ComboBox2);
    record.way_east = type_of(page.ComboBox3);
    record.way_south = type_of(page.ComboBox4);
    record.way_west = type_of(page.ComboBox5);
}

QWidget* first_invalid_field(const sector_page_controls& page) {
    for (QComboBox* box :
         {page.ComboBox1, page.ComboBox2, page.ComboBox3, page.ComboBox4, page.ComboBox5}) {
        if (get_secinfo(text_of(box)) < 0) {
            return box;
        }
    }
    for (QLineEdit* edit : {page.Edit4, page.Edit5, page.Edit6}) {
        if (!is_byte_text(text_of(edit))) {
            return edit;
        }
    }
    return nullptr;
}

bool check_additional(const sector_page_controls& page) {
    return first_invalid_field(page) == nullptr;
}

void additional_memo(const sector_page_controls& page) {
    page.GroupBox2->setTitle(to_qt("Sector: " + sector_name(state.current_sector)));
    page.Memo2->clear();
    for (const std::string& line : neighbour_description(state.sectors, state.current_sector)) {
        page.Memo2->appendPlainText(to_qt(line));
    }
}

namespace {

// A field holds text of its own when it differs from what showing the record would put there
// and names no value that could have been stored.
bool unstored(const QComboBox* box, std::uint8_t value) {
    const QString shown = value < box->count() ? box->itemText(value) : QString();
    return box->currentText() != shown && get_secinfo(text_of(box)) < 0;
}

bool unstored(const QLineEdit* edit, std::uint8_t value) {
    return edit->text() != QString::number(value) && !is_byte_text(text_of(edit));
}

}  // namespace

bool holds_unstored_text(const sector_page_controls& page) {
    if (state.current_sector < sector_table::first || state.current_sector > sector_table::last) {
        return false;
    }
    const sector_record& record = current_record();
    return unstored(page.ComboBox1, record.sector_type) ||
           unstored(page.ComboBox2, record.way_north) ||
           unstored(page.ComboBox3, record.way_east) ||
           unstored(page.ComboBox4, record.way_south) ||
           unstored(page.ComboBox5, record.way_west) ||
           unstored(page.Edit4, record.yellow_shirts) || unstored(page.Edit5, record.red_shirts) ||
           unstored(page.Edit6, record.black_shirts);
}
