#include "editor/exe/basic_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <array>

#include "editor/form/control_text.h"
#include "editor/form/field_focus.h"
#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "editor/state/data_reports.h"
#include "editor/state/editor_state.h"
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

int mine_item_named(const QComboBox* box, const QString& text) {
    for (int item = 0; item < box->count(); ++item) {
        if (box->itemText(item).compare(text, Qt::CaseInsensitive) == 0) {
            return item;
        }
    }
    return -1;
}

}  // namespace

void basic2form(const basic_page_controls& page) {
    const auto& group = state.enemy_groups[state.current_enemy_group];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        edit->setText(QString::number(group.data[position++]));
    }
}

void form2basic(const basic_page_controls& page) {
    auto& group = state.enemy_groups[state.current_enemy_group];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        group.data[position++] = static_cast<std::uint8_t>(edit->text().toUInt() & 0xFF);
    }
}

void mine2form(const basic_page_controls& page) {
    const auto& mine = state.mines[state.current_mine];
    page.Edit8->setText(to_qt(place_name({mine.row, mine.column})));
    page.Edit7->setText(to_qt(mine.income));
    // A town outside the table selects nothing and leaves the box empty.
    show_item(page.ComboBox7, mine.town >= 0 && mine.town < town_count ? mine.town : -1);
    show_item(page.ComboBox6, state.current_mine - 1);
}

void form2mine(const basic_page_controls& page) {
    auto& mine = state.mines[state.current_mine];
    const grid_place place = parse_sector_name(text_of(page.Edit8)).value();
    mine.row = place.row;
    mine.column = place.column;
    mine.income = text_of(page.Edit7);
    mine.town = town_index(text_of(page.ComboBox7));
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

void new_enemy_record(const basic_page_controls& page, interaction& ui) {
    if (!check_basic_enemy(page)) {
        reset_basic_enemy(page, ui);
        return;
    }
    form2basic(page);
    state.current_enemy_group = selected_enemy_group(page);
    basic2form(page);
}

void reset_basic_enemy(const basic_page_controls& page, interaction& ui) {
    {
        const QSignalBlocker quiet(page.ListBox1);
        page.ListBox1->setCurrentRow(state.current_enemy_group - 1);
    }
    ui.show_message("Please enter an integer between 0 and 255 before editing another record.");
}

void change_mine(const basic_page_controls& page, interaction& ui) {
    const int item = mine_item_named(page.ComboBox6, page.ComboBox6->currentText());
    if (item < 0) {
        // Not (yet) the name of a mine: the user may still be typing.
        return;
    }
    show_item(page.ComboBox6, item);
    if (!check_settings_basic_mine(page)) {
        show_item(page.ComboBox6, state.current_mine - 1);
        show_input_message(ui, 3);
        point_out(first_invalid_mine_field(page));
        return;
    }
    form2mine(page);
    state.current_mine = item + 1;
    mine2form(page);
}

std::string pick_mine_sector(int index) {
    auto& mine = state.mines[state.current_mine];
    const grid_place place = place_of_sector(index);
    name_step(data_side::basic,
              "Move mine " + std::to_string(state.current_mine) + " to " + sector_name(index));
    mine.column = place.column;
    mine.row = place.row;
    return sector_name(index);
}

void fill_town_list(const basic_page_controls& page) {
    const QSignalBlocker quiet(page.ComboBox7);
    // Filling the list selects no town: the box keeps showing its text ("ComboBox7" until a
    // mine is shown).
    const QString shown = page.ComboBox7->currentText();
    for (const auto& town : state.towns) {
        page.ComboBox7->addItem(to_qt(town));
    }
    page.ComboBox7->setCurrentIndex(-1);
    page.ComboBox7->setEditText(shown);
}

bool holds_unstored_text(const basic_page_controls& page) {
    if (state.current_enemy_group < 1 || state.current_mine < 1) {
        return false;
    }
    const auto& group = state.enemy_groups[state.current_enemy_group];
    std::size_t position = first_page_value;
    for (QLineEdit* edit : enemy_edits(page)) {
        if (edit->text() != QString::number(group.data[position++]) &&
            !is_byte_text(text_of(edit))) {
            return true;
        }
    }
    const auto& mine = state.mines[state.current_mine];
    const bool town_shown = mine.town >= 0 && mine.town < town_count;
    const std::string town = town_shown ? state.towns[mine.town] : std::string();
    return (text_of(page.Edit7) != mine.income && !is_income_text(text_of(page.Edit7))) ||
           (text_of(page.Edit8) != place_name({mine.row, mine.column}) &&
            !is_sector_text(text_of(page.Edit8))) ||
           (text_of(page.ComboBox7) != town && !is_town_name(text_of(page.ComboBox7)));
}
