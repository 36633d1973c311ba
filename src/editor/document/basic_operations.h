#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/document/side_data.h"

class QObject;
class editor_document;

// The changes of the game executable's side, each committed as one undo step.

// One of the six values the page edits (data position 4..9) of an enemy group.
void set_enemy_value(editor_document& document, int group, std::size_t position, std::uint8_t value,
                     const QObject* control = nullptr);

// A mine's sector, town or income as typed (`field` tells which for the history and for the
// merging of typing); `typed` merges typing on in one field.
enum class mine_field { income, sector, town };
void set_mine(editor_document& document, int mine, const basic_minetype& record, mine_field field,
              bool typed = true, const QObject* control = nullptr);

// A map click on "Basic Settings": the shown mine moves to the sector (1..256).
void move_mine(editor_document& document, int mine, int sector);

// "Enable additional settings".
void set_patched(editor_document& document, bool patched);

// The page's values stored as a whole: the shown group's values and the shown mine.
void store_basic_records(editor_document& document, const basic_data& after);

// Mines, groups and patch flag read from an executable or the defaults replace the side; the
// group labels stay. `file` and `build` become the file in use and its build.
void load_basic(editor_document& document, const basic_data& read, const std::string& file,
                int build, const std::string& text, bool matches_file = true);
