#pragma once

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "editor/window/side_snapshot.h"

// What lets consecutive typing into one field become one step: the field, and what the
// typing went to (the sectors, or the group or mine shown). Steps of other keys never merge.
struct merge_key {
    int field = -1;  // -1: the step never merges
    std::vector<int> targets;
    const QObject* control = nullptr;  // the field typed into
    bool operator==(const merge_key&) const = default;
};

// One undoable change of one side: the side before and after it. The change itself has
// already been made when the step is pushed, so the first redo only records it; undo and any
// later redo put the snapshot back and show it.
class history_step : public QUndoCommand {
  public:
    // Puts a side back; `changed` names the sectors the step changed, where it knows them.
    using restorer = std::function<void(data_side, const side_snapshot&, bool with_file,
                                        const std::vector<int>& changed)>;

    history_step(const QString& text, data_side side, side_snapshot before, side_snapshot after,
                 bool replaces_file, merge_key key, restorer restore);

    void undo() override;
    void redo() override;
    int id() const override { return key_.field; }
    bool mergeWith(const QUndoCommand* other) override;
    const merge_key& key() const { return key_; }

  private:
    data_side side_;
    side_snapshot before_;
    side_snapshot after_;
    bool replaces_file_;
    merge_key key_;
    restorer restore_;
    bool done_ = true;  // the change was made before the step was pushed
};
