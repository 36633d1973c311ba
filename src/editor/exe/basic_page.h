#pragma once

#include <string>

#include "editor/form/basic_page_controls.h"
#include "lib/exe/basic_rules.h"

class interaction;
class QWidget;

// The "Basic Settings" page shows one enemy group (state.current_enemy_group) and one mine
// (state.current_mine); its controls hold their live values until they are stored.

// Show or store the six edited values of the shown group.
void basic2form(const basic_page_controls& page);
void form2basic(const basic_page_controls& page);

// Show or store the shown mine: sector, town and income.
void mine2form(const basic_page_controls& page);
void form2mine(const basic_page_controls& page);

// Whether the shown values may be stored. No message of their own.
bool check_basic_enemy(const basic_page_controls& page);
bool check_settings_basic_mine(const basic_page_controls& page);
// The whole page: the shown group, and only when it passes, the shown mine.
bool check_basic_page(const basic_page_controls& page);

// The first control whose value the checks refuse, in the checks' order; none when valid.
QWidget* first_invalid_enemy_field(const basic_page_controls& page);
QWidget* first_invalid_mine_field(const basic_page_controls& page);
QWidget* first_invalid_field(const basic_page_controls& page);

// True when a field holds text that could not be stored (no byte value, no sector, town or
// income), which only the page knows of: a change not yet in the tables.
bool holds_unstored_text(const basic_page_controls& page);

// The user chose an item of the group list (mouse or keyboard): store the shown group and
// show the chosen one, or refuse with a message and go back to the shown group.
void new_enemy_record(const basic_page_controls& page, interaction& ui);
void reset_basic_enemy(const basic_page_controls& page, interaction& ui);

// The user picked an item of the mine box or typed into it.
void change_mine(const basic_page_controls& page, interaction& ui);

// A map click picking the shown mine's sector: stores the column and row of the sector index
// 1..256 into mine state.current_mine at once and gives the sector's name.
std::string pick_mine_sector(int index);

// The 13 towns into the town box, index 0 first.
void fill_town_list(const basic_page_controls& page);

// The group chosen in the list (1..27); group 1 while nothing is chosen.
int selected_enemy_group(const basic_page_controls& page);
