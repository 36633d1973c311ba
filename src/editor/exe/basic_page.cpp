/*
 * Moves values between the controls of one page and the document's basic data, with checks
 * standing between the two. The show functions copy the current group or mine into the fields; the
 * store functions copy the basic data, change one record and hand the copy to store_basic_records.
 * Going to another record has a fixed order: check the fields, store them under the old number,
 * set the new number, show the new record. Groups and mines count from 1, list rows and box items
 * from 0.
 */
#include "editor/exe/basic_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <array>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/form/control_text.h"
#include "editor/form/field_focus.h"
#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "editor/state/interaction.h"
#include "editor/state/message_boxes.h"
#include "lib/exe/basic_data.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/text_helpers.h"

namespace {

// Edit9..Edit14 show data positions 4..9 of the group.
std::array<QLineEdit*, page_value_count> enemy_edits(const basic_page_controls& page) {
    return {page.Edit9, page.Edit10, page.Edit11, page.Edit12, page.Edit13, page.Edit14};
}

// Case is ignored and the first match wins, so a typed "mine 3" finds item 2; -1 means that no
// item has the name.
int mine_item_named(const QComboBox* box, const QString& text) {
    for (int item = 0; item < box->count(); ++item) {
        if (box->itemText(item).compare(text, Qt::CaseInsensitive) == 0) {
            return item;
        }
    }
    return -1;
}

// Records count from 1, so a smaller number means that none is current yet and there is nothing to
// show.
bool has_current_records(const editor_document& document) {
    return document.current_enemy_group() >= 1 && document.current_mine() >= 1;
}

// Typed text that names no value stays on the page: the checks refuse it where they must.
bool typed_no_value(const QLineEdit* edit, bool valid) {
    // setText clears the modified flag, so text the program put there does not count as typed,
    // even when it is no valid value.
    return !valid && edit->isModified();
}

}  // namespace

// The current group is used as an index without a check, unlike in refresh_basic_page, so it has
// to be set before this runs.
void basic2form(const basic_page_controls& page, const editor_document& document) {
    const auto& group = document.basic().enemy_groups[document.current_enemy_group()];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        edit->setText(QString::number(group.data[position++]));
    }
}

void mine2form(const basic_page_controls& page, const editor_document& document) {
    const auto& mine = document.basic().mines[document.current_mine()];
    page.Edit8->setText(to_qt(place_name({mine.row, mine.column})));
    page.Edit7->setText(to_qt(mine.income));
    // A town outside the table selects nothing and leaves the box empty.
    show_item(page.ComboBox7, mine.town >= 0 && mine.town < town_count ? mine.town : -1);
    show_item(page.ComboBox6, document.current_mine() - 1);
}

void refresh_basic_page(const basic_page_controls& page, const editor_document& document) {
    if (!has_current_records(document)) {
        return;
    }
    const auto& group = document.basic().enemy_groups[document.current_enemy_group()];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        const std::string text = text_of(edit);
        const bool valid = is_byte_text(text);
        const int stored = group.data[position++];
        // std::stoi runs only on text that is_byte_text accepted, since other text could make it
        // throw. A field already standing for the stored number is left alone, because setText
        // would move the cursor while the user types.
        if (!(valid && std::stoi(text) == stored) && !typed_no_value(edit, valid)) {
            edit->setText(QString::number(stored));
        }
    }
    const auto& mine = document.basic().mines[document.current_mine()];
    const auto place = parse_sector_name(text_of(page.Edit8));
    if (!(place && place->row == mine.row && place->column == mine.column) &&
        !typed_no_value(page.Edit8, place.has_value())) {
        page.Edit8->setText(to_qt(place_name({mine.row, mine.column})));
    }
    const std::string income = text_of(page.Edit7);
    if (income != mine.income && !typed_no_value(page.Edit7, is_income_text(income))) {
        page.Edit7->setText(to_qt(mine.income));
    }
    const std::string town = text_of(page.ComboBox7);
    const bool town_valid = is_town_name(town);
    if (!(town_valid && town_index(town) == mine.town) &&
        !typed_no_value(page.ComboBox7->lineEdit(), town_valid)) {
        show_item(page.ComboBox7, mine.town >= 0 && mine.town < town_count ? mine.town : -1);
    }
}

void form2basic(const basic_page_controls& page, editor_document& document) {
    basic_data after = document.basic();
    auto& group = after.enemy_groups[document.current_enemy_group()];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        // toUInt gives 0 for text that is no number, and the mask keeps the low eight bits, so 300
        // would be stored as 44. Run check_basic_enemy first, as new_enemy_record does.
        group.data[position++] = static_cast<std::uint8_t>(edit->text().toUInt() & 0xFF);
    }
    store_basic_records(document, after);
}

// Starts from shown, so whatever the three fields do not cover is kept. The check has to come
// first, because value() throws when the sector text gives no place.
std::optional<basic_minetype> mine_on_page(const basic_page_controls& page,
                                           const basic_minetype& shown) {
    if (!check_settings_basic_mine(page)) {
        return std::nullopt;
    }
    basic_minetype mine = shown;
    const grid_place place = parse_sector_name(text_of(page.Edit8)).value();
    mine.row = place.row;
    mine.column = place.column;
    mine.income = text_of(page.Edit7);
    mine.town = town_index(text_of(page.ComboBox7));
    return mine;
}

// When a field is refused, nothing is stored and nothing is reported; change_mine does its
// reporting before it gets here.
void form2mine(const basic_page_controls& page, editor_document& document) {
    const int current = document.current_mine();
    const auto mine = mine_on_page(page, document.basic().mines[current]);
    if (mine) {
        basic_data after = document.basic();
        after.mines[current] = *mine;
        store_basic_records(document, after);
    }
}

QWidget* first_invalid_enemy_field(const basic_page_controls& page) {
    for (QLineEdit* edit : enemy_edits(page)) {
        if (!is_byte_text(text_of(edit))) {
            return edit;
        }
    }
    return nullptr;
}

QWidget* first_invalid_mine_field(const basic_page_controls& page) {
    if (!is_sector_text(text_of(page.Edit8))) {
        return page.Edit8;
    }
    if (!is_town_name(text_of(page.ComboBox7))) {
        return page.ComboBox7;
    }
    if (!is_income_text(text_of(page.Edit7))) {
        return page.Edit7;
    }
    return nullptr;
}

QWidget* first_invalid_field(const basic_page_controls& page) {
    QWidget* enemy_field = first_invalid_enemy_field(page);
    return enemy_field != nullptr ? enemy_field : first_invalid_mine_field(page);
}

bool check_basic_enemy(const basic_page_controls& page) {
    return first_invalid_enemy_field(page) == nullptr;
}

bool check_settings_basic_mine(const basic_page_controls& page) {
    return first_invalid_mine_field(page) == nullptr;
}

bool check_basic_page(const basic_page_controls& page) {
    return first_invalid_field(page) == nullptr;
}

int selected_enemy_group(const basic_page_controls& page) {
    const int row = page.ListBox1->currentRow();
    return row >= 0 && row < enemy_group_count ? row + 1 : 1;
}

void new_enemy_record(const basic_page_controls& page, editor_document& document, interaction& ui) {
    if (!check_basic_enemy(page)) {
        reset_basic_enemy(page, document, ui);
        return;
    }
    // The fields still hold the old group here, so they are stored before the current number
    // changes. The other way round, the old values would land in the chosen group.
    form2basic(page, document);
    document.set_current_enemy_group(selected_enemy_group(page));
    basic2form(page, document);
}

void reset_basic_enemy(const basic_page_controls& page, const editor_document& document,
                       interaction& ui) {
    {
        // Without the blocker, moving the row back would signal like a fresh choice. Its scope
        // ends before the message, so the list signals normally again while that is shown.
        const QSignalBlocker quiet(page.ListBox1);
        page.ListBox1->setCurrentRow(document.current_enemy_group() - 1);
    }
    ui.show_message("Please enter an integer between 0 and 255 before editing another record.");
}

void change_mine(const basic_page_controls& page, editor_document& document, interaction& ui) {
    const int item = mine_item_named(page.ComboBox6, page.ComboBox6->currentText());
    if (item < 0) {
        // Not (yet) the name of a mine: the user may still be typing.
        return;
    }
    show_item(page.ComboBox6, item);
    // The current mine is not left while one of its fields is invalid. The box goes back to that
    // mine, so its name and the fields below keep belonging together.
    if (!check_settings_basic_mine(page)) {
        show_item(page.ComboBox6, document.current_mine() - 1);
        show_input_message(ui, input_message::invalid_mine);
        point_out(first_invalid_mine_field(page));
        return;
    }
    form2mine(page, document);
    // Item 2 is mine 3. The old mine is stored before this line and the new one shown after it,
    // since both steps go by the current number.
    document.set_current_mine(item + 1);
    mine2form(page, document);
}

std::string pick_mine_sector(editor_document& document, int index) {
    move_mine(document, document.current_mine(), index);
    return sector_name(index);
}

void fill_town_list(const basic_page_controls& page) {
    const QSignalBlocker quiet(page.ComboBox7);
    // Filling the list selects no town: the box keeps showing its text ("ComboBox7" until a
    // mine is shown).
    const QString shown = page.ComboBox7->currentText();
    for (const std::string& town : town_names) {
        page.ComboBox7->addItem(to_qt(town));
    }
    // Adding the first item to an empty box makes it current, so the selection is cleared again.
    // That empties the text too, which is why setEditText comes last.
    page.ComboBox7->setCurrentIndex(-1);
    page.ComboBox7->setEditText(shown);
}

// Both conditions of typed_no_value matter here: a start text such as "ComboBox7" names no town,
// but nobody typed it, so it is not counted as a change.
bool holds_unstored_text(const basic_page_controls& page) {
    for (QLineEdit* edit : enemy_edits(page)) {
        if (typed_no_value(edit, is_byte_text(text_of(edit)))) {
            return true;
        }
    }
    return typed_no_value(page.Edit7, is_income_text(text_of(page.Edit7))) ||
           typed_no_value(page.Edit8, is_sector_text(text_of(page.Edit8))) ||
           typed_no_value(page.ComboBox7->lineEdit(), is_town_name(text_of(page.ComboBox7)));
}
