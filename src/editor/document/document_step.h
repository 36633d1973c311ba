#pragma once

#include <QUndoCommand>
#include <functional>

#include "editor/document/side_data.h"

// Puts a side's state in place in the document: the sectors the change is about, whether it
// comes from the history (an undo or a redo, not the push) and whether the file in use goes
// back with it.
using side_apply = std::function<void(const side_state& state, const std::vector<int>& about,
                                      bool from_history, bool with_file)>;

// One undoable change of one side of the document: the side before and after it. Pushing the
// step makes the change; undo and redo put the side back as it stood.
class document_step : public QUndoCommand {
  public:
    document_step(side_apply apply, data_side side, side_state before, side_change change);

    void undo() override;
    void redo() override;
    int id() const override { return key_.field; }
    bool mergeWith(const QUndoCommand* other) override;

    const merge_key& key() const { return key_; }
    bool replaces_file() const { return replaces_file_; }
    const std::optional<int>& way_set() const { return way_set_; }
    // A save gave the data this step loaded (or the data before this load) another file: redo
    // and undo bring that file back, not the one the load named.
    void rename_loaded_file(const std::string& file, int build) { rename(after_, file, build); }
    void rename_file_before(const std::string& file, int build) { rename(before_, file, build); }

  private:
    static void rename(side_state& state, const std::string& file, int build) {
        state.file = file;
        state.build = build;
    }

    side_apply apply_;
    data_side side_;
    side_state before_;
    side_state after_;
    merge_key key_;
    bool replaces_file_;
    std::vector<int> sectors_;
    std::optional<int> way_set_;
    bool pushed_ = false;  // the first redo is the push itself
};
