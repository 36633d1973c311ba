/*
 * Undoes and redoes one change of a side by handing the stored snapshots to the restorer, and
 * joins consecutive typing into one step.
 */
#include "editor/window/history_step.h"

#include <utility>

history_step::history_step(const QString& text, data_side side, side_snapshot before,
                           side_snapshot after, bool replaces_file, merge_key key, restorer restore)
    : QUndoCommand(text),
      side_(side),
      before_(std::move(before)),
      after_(std::move(after)),
      replaces_file_(replaces_file),
      key_(std::move(key)),
      restore_(std::move(restore)) {}

void history_step::undo() {
    restore_(side_, before_, replaces_file_, key_.targets);
    done_ = false;
}

void history_step::redo() {
    if (!done_) {
        restore_(side_, after_, replaces_file_, key_.targets);
        done_ = true;
    }
}

bool history_step::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const history_step*>(other);
    // QUndoStack asks only when both ids are equal and not -1, so side, targets and control decide
    // here.
    if (next == nullptr || next->side_ != side_ || next->key_ != key_) {
        return false;
    }
    // before_ stays: after typing 1, 12, 123, one undo returns to the text before the 1.
    after_ = next->after_;
    // Typing that ends where it began is no change at all: the step goes.
    setObsolete(after_.same_data(before_));
    return true;
}
