#pragma once

#include <QObject>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/document/run_context.h"
#include "editor/document/side_data.h"
#include "editor/state/edit_mode.h"
#include "lib/io/file_stamp.h"

class QUndoGroup;
class QUndoStack;

// The editor's data and its one owner: the sector table, the basic data with the patch flag,
// each side's file and the executable's build, the current sector, group and mine, the chosen
// sectors, and the two undo stacks with their group. Nothing else keeps a copy. Every change
// is made by an operation (editor/document/*_operations.h) that computes the side as it is to
// stand and commits it here as one undo step; a refused operation never reaches the document.
// Views learn what changed from the signals alone.
class editor_document : public QObject {
    Q_OBJECT
  public:
    explicit editor_document(QObject* parent = nullptr);
    ~editor_document() override;

    // What the run knows beside the data: where the program lies, the shown page, the fixed
    // tables, the map picture in use.
    run_context& context() { return context_; }
    const run_context& context() const { return context_; }

    const sector_table& sectors() const { return sectors_; }
    const sector_record& sector(int index) const { return sectors_[index]; }
    const basic_data& basic() const { return basic_; }
    const std::string& file(data_side side) const { return files_[index_of(side)]; }
    // The build of the executable in use, 1..5; -1 while the defaults are in use.
    int build() const { return build_; }
    side_state state_of(data_side side) const;

    int current_sector() const { return current_sector_; }
    int current_enemy_group() const { return current_enemy_group_; }
    int current_mine() const { return current_mine_; }
    void set_current_sector(int sector);
    void set_current_enemy_group(int group);
    void set_current_mine(int mine);

    // The sectors chosen besides the current one; a change made on the page goes to all.
    const std::set<int>& selection() const { return selection_; }
    // The chosen sectors with the current one, in order; the current one alone with none.
    std::vector<int> targets() const;
    // One sector chosen that is the current one is no selection.
    void select(std::set<int> sectors);

    // "Keep ways in agreement": a way set towards a neighbour sets the way back too.
    bool keeps_ways_in_agreement() const { return keep_ways_; }
    void keep_ways_in_agreement(bool on) { keep_ways_ = on; }
    // The direction of the way the last step of the map data side set, if it set one.
    std::optional<int> last_way_set() const;

    // The page shown: 0 "Basic Settings", 1 "Additional Settings", 2 "Information".
    int edit_mode() const { return context_.edit_mode; }
    // Whether "Additional Settings", the page of the sectors, is shown.
    bool on_sector_page() const { return context_.edit_mode == additional_settings_page; }
    void set_edit_mode(int page);

    // Commits a change of one side as one undo step (merged with the step before when the
    // keys match). A change that leaves the side as it is makes no step, but a load or a save
    // still tells whether the side now matches its file.
    void commit(data_side side, side_change change);
    // A save wrote the side to `path`, which is now its file; for an executable `build` is the
    // build it was found to be.
    void mark_saved(data_side side, const std::string& path, int build = -1);
    // How many saves of the side succeeded: what tells a save from a reload that took its place.
    int saves(data_side side) const { return saves_[index_of(side)]; }

    // What the side's file in use held when the side last loaded or saved it; nothing while
    // the defaults are in use or when the file could not be read for it. Kept for each file
    // the side has used, so that an undo back to an earlier file finds that file's.
    std::optional<file_stamp> stamp(data_side side) const;
    // The side loaded or saved the file at `path`, which then held what `stamp` says. Taken by
    // a load before it reads, by a save after it wrote, each under the file's lock.
    void remember_stamp(data_side side, const std::string& path, std::optional<file_stamp> stamp);
    // The change of the side's file the user was last asked about, and answered by keeping the
    // editor's data: one change is offered for reloading once. A save still asks.
    const std::optional<file_stamp>& asked_about(data_side side) const {
        return asked_about_[index_of(side)];
    }
    void set_asked_about(data_side side, const file_stamp& stamp) {
        asked_about_[index_of(side)] = stamp;
    }

    QUndoGroup* undo_group() const { return group_; }
    QUndoStack* stack(data_side side) const { return stacks_[index_of(side)]; }
    // Start-up is over: what it loaded is no step, the history begins here and is clean.
    void start_history();
    bool history_started() const { return history_started_; }
    // Whether the side differs from what its file (or the defaults) held when last loaded or
    // saved.
    bool unsaved(data_side side) const;
    // True when the last typing into `control` that the shown side's history holds went to
    // more than one sector: the field's own undo would give them all the shown sector's text.
    bool typed_into_many(const QObject* control) const;

  signals:
    // The sectors whose records changed (all 256 after a load).
    void sectors_changed(const std::vector<int>& sectors);
    void basic_changed();
    void file_changed(data_side side);
    void current_changed();
    void selection_changed();
    void page_changed();
    // A side became saved or unsaved.
    void clean_changed(data_side side);

  private:
    static std::size_t index_of(data_side side) { return static_cast<std::size_t>(side); }
    // Puts a side's state in place and says what changed. An undo or redo of sectors the page
    // does not show brings the first of them onto the page.
    // `with_file` also puts back the file in use, as undoing a load does.
    void apply(data_side side, const side_state& state, const std::vector<int>& about,
               bool from_history, bool with_file);
    void remember_file_contents(data_side side);
    // A save under another name: the steps around the data saved name the new file.
    void rename_loaded_file(data_side side);
    void forget_file_contents(data_side side, const std::string& file);
    void update_clean(data_side side);

    run_context context_;
    sector_table sectors_;
    basic_data basic_;
    std::array<std::string, 2> files_;
    int build_ = -1;
    int current_sector_ = 0;
    int current_enemy_group_ = 0;
    int current_mine_ = 0;
    std::set<int> selection_;
    bool keep_ways_ = false;

    QUndoGroup* group_;
    std::array<QUndoStack*, 2> stacks_;
    // What each side's files held when last loaded or saved: the side is saved while it
    // equals one of them under the same file name.
    std::array<std::vector<side_state>, 2> file_contents_;
    std::array<bool, 2> unsaved_{};
    std::array<int, 2> saves_{};
    std::array<std::map<std::string, file_stamp>, 2> stamps_;
    std::array<std::optional<file_stamp>, 2> asked_about_;
    bool history_started_ = false;
};
