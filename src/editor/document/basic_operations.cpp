/*
 * Changes the executable's side of the document by copying its present data, altering the copy and
 * committing it as one step. Edits go through commit_basic, which adds the history text and a
 * merge key, while loading builds a fresh state with its own file and build. No function alters
 * the document's data in place.
 */
#include "editor/document/basic_operations.h"

#include <array>

#include "editor/document/editor_document.h"
#include "lib/grid/sector_grid.h"

namespace {

// The merge keys of the basic page's fields, apart from the sector page's.
constexpr int first_basic_field = 100;
// Keys must not overlap: enemy values at positions 4..9 take 104..109, and the mine fields take
// 120..122.
constexpr int first_mine_field = first_basic_field + 20;

// Starts from the side's full state, so the file in use and its build carry over and only the
// basic data is replaced.
void commit_basic(editor_document& document, basic_data after, std::string text,
                  merge_key key = {}) {
    side_change change;
    change.after = document.state_of(data_side::basic);
    change.after.basic = std::move(after);
    change.text = std::move(text);
    change.key = std::move(key);
    document.commit(data_side::basic, std::move(change));
}

// The position must lie within the page's values: it is unsigned, so one below first_page_value
// would wrap and index far outside the names.
const char* enemy_value_name(std::size_t position) {
    static constexpr std::array<const char*, page_value_count> names = {
        "Attack probability", "% black-shirts", "% red-shirts",
        "% yellow-shirts",    "Reinforcement",  "# of enemies",
    };
    return names[position - first_page_value];
}

const char* mine_field_name(mine_field field) {
    switch (field) {
        case mine_field::income:
            return "Income";
        case mine_field::sector:
            return "Sector";
        default:
            return "Town";
    }
}

}  // namespace

void set_enemy_value(editor_document& document, int group, std::size_t position, std::uint8_t value,
                     const QObject* control) {
    basic_data after = document.basic();
    after.enemy_groups[group].data[position] = value;
    // The key joins field, group and control, so typing in another group or another value does not
    // share it.
    commit_basic(document, std::move(after),
                 std::string(enemy_value_name(position)) + " of group " + std::to_string(group),
                 {first_basic_field + static_cast<int>(position), {group}, control});
}

void set_mine(editor_document& document, int mine, const basic_minetype& record, mine_field field,
              bool typed, const QObject* control) {
    basic_data after = document.basic();
    // The whole record is stored whichever field is named; the field only selects the history text
    // and the key.
    after.mines[mine] = record;
    const int key = first_mine_field + static_cast<int>(field);
    // An untyped change gets -1 in place of the field's key, so it never shares a key with typing
    // in 120..122.
    commit_basic(document, std::move(after),
                 std::string(mine_field_name(field)) + " of mine " + std::to_string(mine),
                 {typed ? key : -1, {mine}, control});
}

void move_mine(editor_document& document, int mine, int sector) {
    basic_data after = document.basic();
    const grid_place place = place_of_sector(sector);
    // Only the position changes; the mine's other values stay as they were.
    after.mines[mine].column = place.column;
    after.mines[mine].row = place.row;
    commit_basic(document, std::move(after),
                 "Move mine " + std::to_string(mine) + " to " + sector_name(sector));
}

void set_patched(editor_document& document, bool patched) {
    basic_data after = document.basic();
    after.patched = patched;
    commit_basic(document, std::move(after), "Enable additional settings");
}

void store_basic_records(editor_document& document, const basic_data& after) {
    commit_basic(document, after, "Change basic settings");
}

void load_basic(editor_document& document, const basic_data& read, const std::string& file,
                int build, const std::string& text, bool matches_file) {
    side_state after;
    after.basic = read;
    // A file holds only the groups' bytes; their labels are the ones start-up gave them.
    for (int group = 1; group <= enemy_group_count; ++group) {
        // Only an empty label is filled in, and it is taken from the document before the commit
        // below replaces that data. A label that came with the read data is kept.
        std::string& label = after.basic.enemy_groups[group].label;
        if (label.empty()) {
            label = document.basic().enemy_groups[group].label;
        }
    }
    after.file = file;
    after.build = build;
    // The new state bypasses commit_basic, which would carry over the old file and build.
    document.commit(data_side::basic, file_load(std::move(after), text, matches_file));
}
