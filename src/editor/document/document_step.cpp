/*
 * Holds the state of one side before and after a change and hands one of them to the stored
 * callback, so the step itself never touches the document. Pushing it on a stack runs redo once,
 * after which the stack may fold it into the step below.
 */
#include "editor/document/document_step.h"

#include <utility>

document_step::document_step(side_apply apply, data_side side, side_state before,
                             side_change change)
    : QUndoCommand(QString::fromStdString(change.text)),
      apply_(std::move(apply)),
      side_(side),
      before_(std::move(before)),
      after_(std::move(change.after)),
      key_(std::move(change.key)),
      replaces_file_(change.replaces_file),
      sectors_(std::move(change.sectors)),
      way_set_(change.way_set) {}

void document_step::undo() {
    apply_(before_, sectors_, true, replaces_file_);
}

void document_step::redo() {
    apply_(after_, sectors_, std::exchange(pushed_, true), replaces_file_);
}

bool document_step::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const document_step*>(other);
    if (next == nullptr || next->side_ != side_ || next->key_ != key_ || replaces_file_ ||
        next->replaces_file_) {
        return false;
    }
    // before_ stays, so typing 5, then 6, then 7 undoes straight to 5.
    after_ = next->after_;
    setText(next->text());
    // Typing that ends where it began is no change at all: the step goes.
    setObsolete(after_.same_data(before_) && after_.same_file(before_));
    return true;
}
