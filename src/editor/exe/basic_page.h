#pragma once

#include <string>

#include "editor/form/basic_page_controls.h"
#include "lib/exe/basic_rules.h"

class editor_document;
class interaction;
class QWidget;

// The "Basic Settings" page shows the document's current enemy group and current mine. Every
// valid value the user enters is stored at once by an operation; what the page holds of its
// own is only text that is no value yet, which the checks below refuse.

// Show the six edited values of the current group, or the current mine: sector, town, income.
void basic2form(const basic_page_controls& page, const editor_document& document);
void mine2form(const basic_page_controls& page, const editor_document& document);

// After a change of the basic data: every field shows what is stored, except a field that
// already names the stored value and a field holding typed text that is no value yet.
void refresh_basic_page(const basic_page_controls& page, const editor_document& document);

// Store the page's values of the current group, or of the current mine, as one step.
void form2basic(const basic_page_controls& page, editor_document& document);
void form2mine(const basic_page_controls& page, editor_document& document);

// Whether the shown values may be stored. No message of their own.
bool check_basic_enemy(const basic_page_controls& page);
bool check_settings_basic_mine(const basic_page_controls& page);
// The whole page: the shown group, and only when it passes, the shown mine.
bool check_basic_page(const basic_page_controls& page);

// The first control whose value the checks refuse, in the checks' order; none when valid.
QWidget* first_invalid_enemy_field(const basic_page_controls& page);
QWidget* first_invalid_mine_field(const basic_page_controls& page);
QWidget* first_invalid_field(const basic_page_controls& page);

// True when the user typed into a field text that is no value (no byte value, no sector, town
// or income): a change not yet in the data.
bool holds_unstored_text(const basic_page_controls& page);

// The user chose an item of the group list (mouse or keyboard): store the shown group and
// show the chosen one, or refuse with a message and go back to the shown group.
void new_enemy_record(const basic_page_controls& page, editor_document& document, interaction& ui);
void reset_basic_enemy(const basic_page_controls& page, const editor_document& document,
                       interaction& ui);

// The user picked an item of the mine box or typed into it.
void change_mine(const basic_page_controls& page, editor_document& document, interaction& ui);

// A map click picking the shown mine's sector: moves the current mine to the sector index
// 1..256 at once and gives the sector's name.
std::string pick_mine_sector(editor_document& document, int index);

// The 13 towns into the town box, index 0 first.
void fill_town_list(const basic_page_controls& page);

// The group chosen in the list (1..27); group 1 while nothing is chosen.
int selected_enemy_group(const basic_page_controls& page);

// The mine the page's three mine fields describe, when the checks accept them.
std::optional<basic_minetype> mine_on_page(const basic_page_controls& page,
                                           const basic_minetype& shown);
