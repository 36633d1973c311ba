/*
 * Keeps the live data of both sides and changes it along one path: commit compares the proposed
 * state with the live one and pushes a step, whose redo calls back into apply, which writes the
 * data and emits the signals. Undo and later redos enter apply the same way. Whether a side is
 * unsaved is not read from the undo stack's clean mark; it is worked out by comparing the side
 * with the contents remembered for its files. Whatever alters the data, the file name or those
 * contents must therefore end in update_clean.
 */
#include "editor/document/editor_document.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>

#include "editor/document/document_step.h"
#include "editor/state/edit_mode.h"
#include "lib/map/map_differences.h"

namespace {

constexpr std::array<data_side, 2> both_sides = {data_side::basic, data_side::additional};

// The stack hands its steps out as const; the document that pushed them renames their file.
document_step* step_at(QUndoStack* history, int index) {
    return dynamic_cast<document_step*>(const_cast<QUndoCommand*>(history->command(index)));
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

editor_document::editor_document(QObject* parent)
    : QObject(parent),
      group_(new QUndoGroup(this)),
      stacks_{new QUndoStack(this), new QUndoStack(this)} {
    for (QUndoStack* stack : stacks_) {
        group_->addStack(stack);
    }
    group_->setActiveStack(stack(data_side::basic));
}

editor_document::~editor_document() {
    // The stacks are emptied as they go: nobody is told, since the views go with them.
    group_->blockSignals(true);
    for (QUndoStack* stack : stacks_) {
        stack->blockSignals(true);
    }
    blockSignals(true);
}

// Fills just the fields that belong to the side; the others keep their defaults.
side_state editor_document::state_of(data_side side) const {
    side_state state;
    state.file = file(side);
    if (side == data_side::additional) {
        state.sectors = sectors_;
    } else {
        state.basic = basic_;
        state.build = build_;
    }
    return state;
}

void editor_document::set_current_sector(int sector) {
    if (sector != current_sector_) {
        current_sector_ = sector;
        emit current_changed();
    }
}

void editor_document::set_current_enemy_group(int group) {
    if (group != current_enemy_group_) {
        current_enemy_group_ = group;
        emit current_changed();
    }
}

void editor_document::set_current_mine(int mine) {
    if (mine != current_mine_) {
        current_mine_ = mine;
        emit current_changed();
    }
}

// The set sorts and drops duplicates: a selection of 3 and 7 with current sector 5 gives 3, 5, 7,
// and with current sector 3 gives 3, 7.
std::vector<int> editor_document::targets() const {
    std::set<int> all = selection_;
    all.insert(current_sector_);
    return {all.begin(), all.end()};
}

void editor_document::select(std::set<int> sectors) {
    if (sectors.size() == 1 && *sectors.begin() == current_sector_) {
        sectors.clear();
    }
    if (sectors != selection_) {
        selection_ = std::move(sectors);
        emit selection_changed();
    }
}

std::optional<int> editor_document::last_way_set() const {
    const QUndoStack* sectors = stack(data_side::additional);
    if (sectors->index() == 0) {
        return std::nullopt;
    }
    // The stack's index counts the steps in effect, so the last one done sits at index - 1; steps
    // already undone lie at index and above and are not considered.
    const auto* step = dynamic_cast<const document_step*>(sectors->command(sectors->index() - 1));
    return step != nullptr ? step->way_set() : std::nullopt;
}

void editor_document::set_edit_mode(int page) {
    context_.edit_mode = page;
    // Any other page leaves the active stack alone, so undo there still acts on the side shown
    // before.
    if (page == basic_settings_page) {
        group_->setActiveStack(stack(data_side::basic));
    } else if (page == additional_settings_page) {
        group_->setActiveStack(stack(data_side::additional));
    }
    emit page_changed();
}

void editor_document::commit(data_side side, side_change change) {
    const side_state before = state_of(side);
    // Both flags are copied out because change is moved into the step before they are needed
    // again.
    const bool replaces_file = change.replaces_file;
    const bool matches_file = change.matches_file;
    // Loading equal data from another file still counts as a change, since the file name must be
    // undoable. For an ordinary edit a differing file name is ignored.
    const bool changes =
        !change.after.same_data(before) || (replaces_file && !change.after.same_file(before));
    if (matches_file) {
        // Known before the change is shown, so the side never looks unsaved on the way.
        forget_file_contents(side, change.after.file);
        file_contents_[index_of(side)].push_back(change.after);
    }
    if (changes) {
        // push runs redo at once, so the new state is live when it returns. The stack owns the
        // step and may already have merged and deleted it, so no pointer to it is kept.
        stack(side)->push(new document_step(
            [this, side](const side_state& state, const std::vector<int>& about, bool from_history,
                         bool with_file) { apply(side, state, about, from_history, with_file); },
            side, before, std::move(change)));
    }
    if (matches_file) {
        stack(side)->setClean();
    } else if (replaces_file) {
        // Data no file holds yet under that name: it stays unsaved until it is saved.
        forget_file_contents(side, file(side));
    }
    if (replaces_file) {
        select({});
    }
    // Needed even when no step was pushed: the remembered contents may have changed while the data
    // did not.
    update_clean(side);
}

void editor_document::mark_saved(data_side side, const std::string& path, int build) {
    const bool renamed = path != file(side) || (side == data_side::basic && build != build_);
    // The name and build go in first, because rename_loaded_file and remember_file_contents both
    // read them back through state_of. file_changed waits until the steps and contents agree with
    // the new name.
    files_[index_of(side)] = path;
    if (side == data_side::basic) {
        build_ = build;
    }
    if (renamed) {
        rename_loaded_file(side);
    }
    remember_file_contents(side);
    ++saves_[index_of(side)];
    stack(side)->setClean();
    if (renamed) {
        emit file_changed(side);
    }
    update_clean(side);
}

std::optional<file_stamp> editor_document::stamp(data_side side) const {
    const auto& stamps = stamps_[index_of(side)];
    const auto found = stamps.find(file(side));
    if (file(side).empty() || found == stamps.end()) {
        return std::nullopt;
    }
    return found->second;
}

void editor_document::remember_stamp(data_side side, const std::string& path,
                                     std::optional<file_stamp> stamp) {
    auto& stamps = stamps_[index_of(side)];
    if (stamp) {
        stamps[path] = *stamp;
    } else {
        stamps.erase(path);
    }
}

void editor_document::apply(data_side side, const side_state& state, const std::vector<int>& about,
                            bool from_history, bool with_file) {
    if (side == data_side::additional) {
        // Compared before the table is overwritten, as the difference cannot be found afterwards.
        // The new records are in place before any signal goes out, so a listener never reads old
        // ones.
        const std::vector<int> changed = changed_sectors(sectors_, state.sectors);
        sectors_ = state.sectors;
        if (from_history) {
            // An edit of sectors the page does not show is undone where the user sees it.
            const std::vector<int>& shown = about.empty() ? changed : about;
            // With sectors 12 and 13 undone while 5 is current and 5 and 6 are chosen, the
            // selection is emptied and 12 becomes current. Had 12 been among the chosen, the
            // selection would stay.
            if (!shown.empty() && !contains(shown, current_sector_)) {
                // As a click there would: chosen sectors it lies outside of are let go, so
                // the next edit goes only where the user sees it.
                if (!selection_.contains(shown.front())) {
                    select({});
                }
                set_current_sector(shown.front());
            }
        }
        if (!changed.empty()) {
            emit sectors_changed(changed);
        }
    } else if (!(basic_ == state.basic)) {
        basic_ = state.basic;
        emit basic_changed();
    }
    // The state in an ordinary edit still carries the file name of its time. It is ignored here,
    // so undoing an edit made before a save under a new name keeps the new name.
    if (with_file && !state.same_file(state_of(side))) {
        files_[index_of(side)] = state.file;
        if (side == data_side::basic) {
            build_ = state.build;
        }
        emit file_changed(side);
    }
    update_clean(side);
}

// Example: load A, an edit, then load B undone. Saving as C puts C into the after state of load A
// and the before state of load B. Steps in between are skipped, because their file names are never
// applied.
void editor_document::rename_loaded_file(data_side side) {
    // The load the shown data goes back to, and the next load that could be redone over it.
    QUndoStack* history = stack(side);
    const side_state now = state_of(side);
    for (int index = history->index() - 1; index >= 0; --index) {
        document_step* step = step_at(history, index);
        if (step != nullptr && step->replaces_file()) {
            step->rename_loaded_file(now.file, now.build);
            break;
        }
    }
    for (int index = history->index(); index < history->count(); ++index) {
        document_step* step = step_at(history, index);
        if (step != nullptr && step->replaces_file()) {
            step->rename_file_before(now.file, now.build);
            break;
        }
    }
}

void editor_document::remember_file_contents(data_side side) {
    forget_file_contents(side, file(side));
    file_contents_[index_of(side)].push_back(state_of(side));
}

void editor_document::forget_file_contents(data_side side, const std::string& path) {
    auto& contents = file_contents_[index_of(side)];
    std::erase_if(contents, [&path](const side_state& held) { return held.file == path; });
}

// Looks through the contents of every file remembered for the side, so undoing a load of B back to
// untouched A reads as saved again. With nothing remembered the side is unsaved.
bool editor_document::unsaved(data_side side) const {
    const side_state now = state_of(side);
    const auto& contents = file_contents_[index_of(side)];
    return std::none_of(contents.begin(), contents.end(), [&now](const side_state& held) {
        return held.same_file(now) && held.same_data(now);
    });
}

void editor_document::update_clean(data_side side) {
    const bool now = unsaved(side);
    // The new answer is stored and compared with the old in one go, so the signal goes out just
    // when the answer flips.
    if (std::exchange(unsaved_[index_of(side)], now) != now) {
        emit clean_changed(side);
    }
}

void editor_document::start_history() {
    history_started_ = true;
    for (const data_side side : both_sides) {
        stack(side)->clear();
        stack(side)->setClean();
        // Replaces whatever was remembered with the present state alone, which makes the side
        // count as saved when update_clean looks next.
        file_contents_[index_of(side)] = {state_of(side)};
        update_clean(side);
    }
}

// Searches back from the last step in effect and lets the first match decide: older typing into
// the same control has no say.
bool editor_document::typed_into_many(const QObject* control) const {
    const QUndoStack* shown = group_->activeStack();
    for (int index = shown->index() - 1; index >= 0; --index) {
        const auto* step = dynamic_cast<const document_step*>(shown->command(index));
        if (step != nullptr && step->key().control == control) {
            return step->key().targets.size() > 1;
        }
    }
    return false;
}
