#pragma once

#include <QObject>
#include <array>

#include "editor/state/data_reports.h"
#include "editor/window/history_step.h"
#include "editor/window/side_snapshot.h"

class QUndoGroup;
class QUndoStack;
class TForm1;

// The undo history of the editor's data: a stack for each side, in one group whose active
// stack is the shown page's side. Every handler the window runs is watched: what it changed,
// as the commands reported it (a load, a save, a mine moved), becomes a step; the pages'
// fields record their own steps as the user types. Each side's unsaved state is its stack's
// distance from the clean state, plus any text on its page that could not be stored.
class data_history : public QObject {
    Q_OBJECT
  public:
    explicit data_history(TForm1& form);
    // The stacks are emptied as they go: nobody is told, since the window goes with them.
    ~data_history() override;

    QUndoGroup* group() const { return group_; }
    QUndoStack* stack(data_side side) const { return stacks_[index_of(side)]; }

    // Around every handler the window runs.
    void command_starts();
    void command_ends();

    // Start-up is over: its loads are no step, and the history begins here, clean.
    void start();

    // A change the user has just made; `before` is the side as it stood before it.
    void record(data_side side, const QString& text, const side_snapshot& before,
                merge_key key = {});

    // Sets state.unsaved from the stacks and the pages and shows it in the title.
    void update_unsaved();

    // The stack of the side the shown page edits; on "Information", the last one shown.
    void follow_page();

    // True when the last typing into `control` that the shown side's history holds went to
    // more than one sector: the field's own undo would give them all the shown sector's text.
    bool typed_into_many(const QObject* control) const;

  signals:
    // An undo or redo put a side's data back.
    void restored(data_side side);

  private:
    static std::size_t index_of(data_side side) { return static_cast<std::size_t>(side); }
    void record_command(data_side side);
    // How a step puts its side back: shown on its page, and told to whoever draws the data.
    history_step::restorer restorer();

    TForm1& form_;
    QUndoGroup* group_;
    std::array<QUndoStack*, 2> stacks_;
    std::array<side_snapshot, 2> before_command_;
    int running_ = 0;  // handlers running, one inside another
};
