/*
 * Connects the fields of the pages to handlers that write valid input straight into the shared
 * state. A handler reads and checks its field, changes the state, and hands the history a snapshot
 * of the side from before the change, with a name and a merge key for the step. Input that fails
 * the check changes no data and only has the unsaved state updated. The current group, mine or
 * chosen sectors are looked up when a handler runs, so one connection serves whichever is current.
 */
#include "editor/window/page_edits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editor/form/control_text.h"
#include "editor/form/main_window.h"
#include "editor/map/sector_page.h"
#include "editor/state/edit_mode.h"
#include "editor/state/editor_state.h"
#include "editor/window/data_history.h"
#include "editor/window/sector_selection.h"
#include "lib/exe/basic_rules.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_edits.h"
#include "lib/map/sector_types.h"
#include "lib/text/text_helpers.h"

namespace {

// A value typed or picked, once it is one the page's checks accept.
using value_reader = std::function<std::optional<int>()>;
// Runs whenever the user changes the field of the running editor, told whether the change was
// typed (typing on in the field makes one step) or an item picked (a step of its own); before
// start-up there is no record to store into.
using change_store = std::function<void(bool typed)>;
// textEdited comes from the user's typing and not from setText, so filling a page from the data
// stores nothing back.
void on_user_change(TForm1& form, QLineEdit* edit, const change_store& store) {
    QObject::connect(edit, &QLineEdit::textEdited, &form, [&form, store] {
        if (form.started()) {
            store(true);
        }
    });
}
// Typing is reported by the box's line edit and a pick by textActivated, so both are connected.
// The box must be editable, since lineEdit() is null otherwise.
void on_user_change(TForm1& form, QComboBox* box, const change_store& store) {
    on_user_change(form, box->lineEdit(), store);
    QObject::connect(box, &QComboBox::textActivated, &form, [&form, store] {
        if (form.started()) {
            store(false);
        }
    });
}

// Typing merges into the step before it; a pick never does.
int merge_id(int field, bool typed) {
    return typed ? field : -1;
}

// The check has to come before std::stoi, which throws on text that is no number. Callers narrow
// the result to std::uint8_t.
std::optional<int> byte_in(const QLineEdit* edit) {
    const std::string text = text_of(edit);
    return is_byte_text(text) ? std::optional<int>(std::stoi(text)) : std::nullopt;
}

// A negative result of get_secinfo means no value; 0 is a value like the others and is stored.
std::optional<int> type_in(const QComboBox* box) {
    const int value = get_secinfo(text_of(box));
    return value >= 0 ? std::optional<int>(value) : std::nullopt;
}

// Ends the name of a step. The leading space lets it follow the field's name: three targets give
// "Way north of 3 sectors", while a single target is named.
QString of_sectors(const std::vector<int>& targets) {
    return targets.size() == 1 ? QString(" of %1").arg(to_qt(sector_name(targets.front())))
                               : QString(" of %1 sectors").arg(targets.size());
}

// One row of the page's table: where the value goes, what the undo step calls it, how it is read,
// and the widget, which picks the kind of connection and goes into the merge key.
struct sector_field_control {
    sector_field field;
    const char* name;
    value_reader value;
    QWidget* control;
};

void store_sector_field(TForm1& form, data_history& history, const sector_selection& selection,
                        const QAction& keep_ways, const sector_field_control& edited, bool typed) {
    const std::optional<int> value = edited.value();
    if (!value) {
        history.update_unsaved();
        return;
    }
    // The value goes to all of these, and the same list goes into the merge key, so the key tells
    // which sectors the step changed.
    const std::vector<int> targets = selection.targets();
    const side_snapshot before = take_snapshot(form, data_side::additional);
    // The option counts only for a field that has a direction; for one without, set_field is told
    // false even when it is checked.
    const bool agree = keep_ways.isChecked() && direction_of(edited.field).has_value();
    set_field(state.sectors, targets, edited.field, static_cast<std::uint8_t>(*value), agree);
    history.record(data_side::additional, edited.name + of_sectors(targets), before,
                   {merge_id(static_cast<int>(edited.field), typed), targets, edited.control});
    if (agree && state.edit_mode == additional_settings_page) {
        // The neighbours' ways back, which the description names, may have changed.
        additional_memo(form.sector_page);
    }
}

void store_sector_page_edits(TForm1& form, data_history& history, const sector_selection& selection,
                             const QAction& keep_ways) {
    const sector_page_controls& page = form.sector_page;
    // These make readers that hold a copy of the widget pointer, so the text is read at the time
    // of the change and not when the table is built.
    const auto combo = [](QComboBox* box) { return [box] { return type_in(box); }; };
    const auto edit = [](QLineEdit* line) { return [line] { return byte_in(line); }; };
    const std::array<sector_field_control, 8> fields = {{
        {sector_field::sector_type, "Type", combo(page.ComboBox1), page.ComboBox1},
        {sector_field::way_north, "Way north", combo(page.ComboBox2), page.ComboBox2},
        {sector_field::way_east, "Way east", combo(page.ComboBox3), page.ComboBox3},
        {sector_field::way_south, "Way south", combo(page.ComboBox4), page.ComboBox4},
        {sector_field::way_west, "Way west", combo(page.ComboBox5), page.ComboBox5},
        {sector_field::yellow_shirts, "Yellow shirts", edit(page.Edit4), page.Edit4},
        {sector_field::red_shirts, "Red shirts", edit(page.Edit5), page.Edit5},
        {sector_field::black_shirts, "Black shirts", edit(page.Edit6), page.Edit6},
    }};
    for (const sector_field_control& field : fields) {
        // The row is copied because the table ends with this function. The form, history,
        // selection and action are held by reference and must live as long as the connections.
        const auto store = [&form, &history, &selection, &keep_ways, field](bool typed) {
            store_sector_field(form, history, selection, keep_ways, field, typed);
        };
        // A box needs the overload that also hears picks. The cast below relies on every other row
        // holding a QLineEdit.
        if (auto* box = qobject_cast<QComboBox*>(field.control)) {
            on_user_change(form, box, store);
        } else {
            on_user_change(form, static_cast<QLineEdit*>(field.control), store);
        }
    }
}

// A change of the basic side, made by `change` when the field holds a valid value.
void store_basic_field(TForm1& form, data_history& history, const QString& name, merge_key key,
                       const std::function<bool()>& change) {
    // Taken before `change` runs, as it may write at once. `change` must leave the state alone
    // when it returns false, because no step is recorded then.
    const side_snapshot before = take_snapshot(form, data_side::basic);
    if (!change()) {
        history.update_unsaved();
        return;
    }
    history.record(data_side::basic, name, before, std::move(key));
}

// Field numbers of the basic side in merge keys. Enemy fields add their position in the group's
// data and mine fields add 20 to 22, so a position of 20 or more would share a number with a mine
// field.
constexpr int first_basic_field = 100;

void store_enemy_edits(TForm1& form, data_history& history) {
    const basic_page_controls& page = form.basic;
    // The order is that of the data: row i writes position first_page_value + i, so Edit9 fills
    // the first and Edit12 the one three further on. Moving a row would store its value elsewhere.
    const std::array<std::pair<QLineEdit*, const char*>, page_value_count> edits = {{
        {page.Edit9, "Attack probability"},
        {page.Edit10, "% black-shirts"},
        {page.Edit11, "% red-shirts"},
        {page.Edit12, "% yellow-shirts"},
        {page.Edit13, "Reinforcement"},
        {page.Edit14, "# of enemies"},
    }};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        QLineEdit* edit = edits[i].first;
        const char* name = edits[i].second;
        const std::size_t position = first_page_value + i;
        // The flag is unused: a plain line edit reports typing only, so the field's number goes
        // into the key without merge_id.
        on_user_change(form, edit, [&form, &history, edit, name, position](bool) {
            // Read once for each change, so the step's name, its key and the write all mean the
            // same group.
            const int group = state.current_enemy_group;
            store_basic_field(form, history, QString("%1 of group %2").arg(name).arg(group),
                              {first_basic_field + static_cast<int>(position), {group}},
                              [edit, group, position] {
                                  const auto value = byte_in(edit);
                                  if (value) {
                                      state.enemy_groups[group].data[position] =
                                          static_cast<std::uint8_t>(*value);
                                  }
                                  return value.has_value();
                              });
        });
    }
}

void store_mine_edits(TForm1& form, data_history& history) {
    const basic_page_controls& page = form.basic;
    // Builds the handler of one mine field. `change` is given the mine that is current at the
    // input and returns false, with nothing written, when the text is not valid. It is copied into
    // the handler, which runs long after this call has returned.
    const auto mine_field = [&form, &history](const char* name, int field,
                                              std::function<bool(basic_minetype&)> change) {
        return [&form, &history, name, field, change](bool typed) {
            const int mine = state.current_mine;
            store_basic_field(form, history, QString("%1 of mine %2").arg(name).arg(mine),
                              {merge_id(first_basic_field + field, typed), {mine}},
                              [change, mine] { return change(state.mines[mine]); });
        };
    };
    on_user_change(form, page.Edit7,
                   mine_field("Income", 20, [edit = page.Edit7](basic_minetype& mine) {
                       const std::string text = text_of(edit);
                       if (!is_income_text(text)) {
                           return false;
                       }
                       // Kept as the text that was typed, not turned into a number.
                       mine.income = text;
                       return true;
                   }));
    on_user_change(form, page.Edit8,
                   mine_field("Sector", 21, [edit = page.Edit8](basic_minetype& mine) {
                       const auto place = parse_sector_name(text_of(edit));
                       if (!place) {
                           return false;
                       }
                       // Row and column are written together once the whole name has parsed, so a
                       // half-typed name never moves the mine.
                       mine.row = place->row;
                       mine.column = place->column;
                       return true;
                   }));
    // The one mine field with a list: typing passes 122 as its merge number, a pick passes -1.
    on_user_change(form, page.ComboBox7,
                   mine_field("Town", 22, [box = page.ComboBox7](basic_minetype& mine) {
                       const std::string text = text_of(box);
                       if (!is_town_name(text)) {
                           return false;
                       }
                       mine.town = town_index(text);
                       return true;
                   }));
}

void store_patch_box(TForm1& form, data_history& history) {
    // clicked comes from the user and not from setChecked, so showing loaded data in the box
    // records no step.
    QObject::connect(form.basic.CheckBox1, &QCheckBox::clicked, &form, [&form, &history] {
        // The box has already changed: the side before it is the same with the box as it was.
        side_snapshot before = take_snapshot(form, data_side::basic);
        before.patched = !before.patched;
        history.record(data_side::basic, "Enable additional settings", before);
    });
}

}  // namespace

// To be called once for a form: a second call would connect every field again, and each edit would
// then be handled twice.
void store_page_edits(TForm1& form, data_history& history, const sector_selection& selection,
                      const QAction& keep_ways) {
    store_sector_page_edits(form, history, selection, keep_ways);
    store_enemy_edits(form, history);
    store_mine_edits(form, history);
    store_patch_box(form, history);
}
