/*
 * Turns changes of the two sides' data into undo steps by comparing snapshots from before and
 * after. Handlers are bracketed by command_starts and command_ends, which compare both sides; a
 * field's edit arrives through record with its own earlier snapshot. Each step goes on its side's
 * stack and carries the function from restorer that puts a snapshot back. Pushes, undos and redos
 * move a stack's index, and that leads to update_unsaved, which works out the unsaved flags
 * afresh.
 */
#include "editor/window/data_history.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>

#include "editor/exe/basic_page.h"
#include "editor/form/main_window.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_page.h"
#include "editor/state/edit_mode.h"
#include "editor/state/editor_state.h"
#include "editor/window/unsaved_marker.h"

namespace {

// index_of casts a side straight to an array index, so the enumerators must have the values 0 and
// 1.
constexpr std::array<data_side, 2> both_sides = {data_side::basic, data_side::additional};

QString default_step_name(data_side side) {
    return side == data_side::basic ? "Change basic settings" : "Change sectors";
}

}  // namespace

data_history::data_history(TForm1& form)
    : QObject(&form),
      form_(form),
      group_(new QUndoGroup(this)),
      stacks_{new QUndoStack(this), new QUndoStack(this)} {
    for (QUndoStack* stack : stacks_) {
        group_->addStack(stack);
        connect(stack, &QUndoStack::indexChanged, this, [this] { update_unsaved(); });
    }
    group_->setActiveStack(stack(data_side::basic));
}

data_history::~data_history() {
    // The stacks are deleted after this body, in QObject's destructor, so their signals have to be
    // blocked here.
    group_->blockSignals(true);
    for (QUndoStack* stack : stacks_) {
        stack->blockSignals(true);
    }
}

void data_history::command_starts() {
    // Only the outermost handler takes snapshots: a nested one raises the count from 1 to 2 and
    // its changes join the outer step. Each start needs its matching end, or nothing more is
    // recorded.
    if (running_++ == 0) {
        for (const data_side side : both_sides) {
            before_command_[index_of(side)] = take_snapshot(form_, side);
        }
    }
}

void data_history::command_ends() {
    if (--running_ > 0) {
        return;
    }
    for (const data_side side : both_sides) {
        record_command(side);
    }
    follow_page();
    update_unsaved();
}

void data_history::record_command(data_side side) {
    const side_report report = take_report(side);
    const side_snapshot& before = before_command_[index_of(side)];
    side_snapshot after = take_snapshot(form_, side);
    // Loading another file with identical data still makes a step, so that undo can bring back the
    // former file.
    const bool file_changed = report.loaded && !after.same_file(before);
    if (!after.same_data(before) || file_changed) {
        const QString text = report.step_name ? to_qt(*report.step_name) : default_step_name(side);
        stack(side)->push(
            new history_step(text, side, before, std::move(after), report.loaded, {}, restorer()));
    }
    // This must follow the push: setClean marks the stack's present index, which before the push
    // would be the state before the load.
    if ((report.loaded || report.saved) && report.matches_a_file) {
        stack(side)->setClean();
    }
}

void data_history::record(data_side side, const QString& text, const side_snapshot& before,
                          merge_key key) {
    side_snapshot after = take_snapshot(form_, side);
    // Even without a step the flags are refreshed, because the page may now hold text that could
    // not be stored.
    if (after.same_data(before)) {
        update_unsaved();
        return;
    }
    stack(side)->push(
        new history_step(text, side, before, std::move(after), false, std::move(key), restorer()));
    // Without a fresh snapshot, command_ends would find this same change and record it a second
    // time.
    if (running_ > 0) {
        // Recorded inside a handler: the handler's own watch goes on from here.
        before_command_[index_of(side)] = take_snapshot(form_, side);
    }
    update_unsaved();
}

history_step::restorer data_history::restorer() {
    return [this](data_side side, const side_snapshot& snapshot, bool with_file,
                  const std::vector<int>& changed) {
        // An edit of sectors the page does not show is undone where the user sees it: the page
        // goes to the first sector it changed.
        if (side == data_side::additional && !changed.empty() &&
            std::find(changed.begin(), changed.end(), state.current_sector) == changed.end()) {
            // With sector 5 current and {7, 9} changed the page goes to 7; with {5, 9} it stays.
            // Set before restore_snapshot, so that the restore already works with the new sector.
            state.current_sector = changed.front();
        }
        restore_snapshot(form_, side, snapshot, with_file);
        emit restored(side);
    };
}

void data_history::start() {
    for (const data_side side : both_sides) {
        take_report(side);
        stack(side)->clear();
        stack(side)->setClean();
    }
    follow_page();
    update_unsaved();
}

void data_history::update_unsaved() {
    state.unsaved.basic = !stack(data_side::basic)->isClean() || holds_unstored_text(form_.basic);
    state.unsaved.additional =
        !stack(data_side::additional)->isClean() || holds_unstored_text(form_.sector_page);
    show_unsaved_state(form_);
}

bool data_history::typed_into_many(const QObject* control) const {
    const QUndoStack* shown = group_->activeStack();
    // index() counts the steps in effect, so the newest is at index() - 1; undone steps lie above
    // it and are not looked at.
    for (int index = shown->index() - 1; index >= 0; --index) {
        const auto* step = dynamic_cast<const history_step*>(shown->command(index));
        if (step != nullptr && step->key().control == control) {
            return step->key().targets.size() > 1;
        }
    }
    return false;
}

void data_history::follow_page() {
    if (state.edit_mode == basic_settings_page) {
        group_->setActiveStack(stack(data_side::basic));
    } else if (state.edit_mode == additional_settings_page) {
        group_->setActiveStack(stack(data_side::additional));
    }
}
