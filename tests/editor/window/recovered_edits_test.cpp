// What start-up does with the recovery files of editors that ended without closing.
#include "editor/document/recovered_edits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QUndoStack>

#include "editor/map/map_commands.h"
#include "lib/exe/basic_data.h"
#include "lib/session/recovery_folder.h"
#include "lib/session/session_lock.h"
#include "support/map_fixture.h"
#include "support/test_window.h"

namespace {

using entry_kind = scripted_interaction::kind;
constexpr std::int64_t edit_time = 1797000000;

// A session that ended with both sides unsaved: the defaults' basic side with group 3 changed,
// and a map data file's side.
recovery_record left_behind(const std::string& map_file) {
    recovered_basic basic;
    basic.time = edit_time;
    basic.patched = true;
    basic.settings.enemy_groups = labelled_enemy_groups();
    basic.settings.enemy_groups[3].data[5] = 42;
    for (basic_minetype& mine : basic.settings.mines) {
        mine = {1, 0, 1, 0, 2, 0, "1500"};
    }
    return {basic,
            recovered_map{map_file, edit_time + 60, sectors_of(chosen_map(3)), std::nullopt}};
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

struct recovery_start : minimal_window_test {
    std::string folder = *recovery_folder();
    void SetUp() override {
        minimal_window_test::SetUp();
        make_recovery_folder(folder);
    }
    // Writes a dead session's recovery file; gives its path.
    std::string leave(const std::string& session, const std::vector<std::uint8_t>& bytes) {
        std::string path = recovery_path(folder, session);
        write_file(path, bytes);
        return path;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> texts;
        for (const auto& entry : window->ui->log()) {
            if (entry.what == entry_kind::choice) {
                texts.push_back(entry.text);
            }
        }
        return texts;
    }
};

TEST_F(recovery_start, restores_each_side_as_one_unsaved_step_and_removes_the_file) {
    const std::string map_file = dir.path("my.bin");
    const recovery_record record = left_behind(map_file);
    const std::string path = leave("dead", recovery_bytes(record));
    write_file(lock_path(folder, "dead"), {});
    window->ui->answer_choice(0);
    window->ui->answer_choice(0);
    ASSERT_TRUE(form().init());

    ASSERT_EQ(questions().size(), 2u);
    EXPECT_EQ(questions(),
              (std::vector<std::string>{recovered_side_question(true, "", edit_time),
                                        recovered_side_question(false, map_file, edit_time + 60)}));
    EXPECT_NE(questions()[1].find(map_file), std::string::npos);
    EXPECT_NE(questions()[1].find(recovery_time_text(edit_time + 60)), std::string::npos);
    editor_document& document = form().document();
    EXPECT_EQ(document.sectors(), record.map->sectors);
    EXPECT_EQ(document.file(data_side::additional), map_file);
    EXPECT_EQ(document.basic().enemy_groups[3].data[5], 42);
    EXPECT_EQ(document.basic().enemy_groups[3].label, enemy_group_label(3));
    EXPECT_TRUE(document.basic().patched);
    EXPECT_EQ(document.basic().mines[4].income, "1500");
    for (const data_side side : {data_side::basic, data_side::additional}) {
        EXPECT_TRUE(document.unsaved(side));
        EXPECT_EQ(document.stack(side)->count(), 1);
    }
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(lock_path(folder, "dead")));

    // One undo takes the map's restore back, to what start-up loaded.
    document.stack(data_side::additional)->undo();
    EXPECT_EQ(document.sectors(), sectors_of(read_file(dir.path("tlx_add.dat"))));
    EXPECT_EQ(document.file(data_side::additional), "");
}

TEST_F(recovery_start, discard_drops_a_side_and_cancel_keeps_it_for_the_next_start) {
    const std::string path = leave("dead", recovery_bytes(left_behind(dir.path("my.bin"))));
    window->ui->answer_choice(1);   // basic: Discard
    window->ui->answer_choice(-1);  // map: Cancel
    ASSERT_TRUE(form().init());
    EXPECT_FALSE(form().document().unsaved(data_side::basic));
    EXPECT_FALSE(form().document().unsaved(data_side::additional));
    recovery_record kept = left_behind(dir.path("my.bin"));
    kept.basic.reset();
    EXPECT_EQ(read_file(path), recovery_bytes(kept));

    test_window next(dir.prefix());
    next.ui->answer_choice(1);
    ASSERT_TRUE(next.form->init());
    EXPECT_FALSE(next.ui->answers_left());
    EXPECT_FALSE(exists(path));
}

// A restored side's first save asks before it writes over what another program wrote into its
// file after the crashed editor loaded it, told by the stamp the recovery file kept. A file of
// the first version kept none: the save asks, as for a file it cannot compare.
TEST_F(recovery_start, a_restored_sides_save_asks_over_a_change_made_since_the_crashed_load) {
    const std::string map_file = dir.path("my.bin");
    const struct {
        const char* what;
        bool changed_since;
        int version;
        const char* asked;  // how the question goes on after the file's name; none when empty
    } cases[] = {
        {"the file as the crashed editor loaded it", false, 2, ""},
        {"the file changed since", true, 2, ": another program has changed it since"},
        {"a recovery file of the first version", false, 1, ": the editor does not know what"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(map_file, chosen_map(2));
        recovery_record record;
        record.map = recovered_map{map_file, edit_time, sectors_of(chosen_map(3)),
                                   c.version == 1 ? std::nullopt : stamp_of(map_file)};
        if (c.changed_since) {
            write_file(map_file, chosen_map(5));
        }
        const std::vector<std::uint8_t> on_disk = read_file(map_file);
        leave("dead", recovery_bytes(record, c.version));
        test_window restarted(dir.prefix());
        restarted.ui->answer_choice(0);
        ASSERT_TRUE(restarted.form->init());
        restarted.ui->clear_log();
        const bool asks = *c.asked != '\0';
        if (asks) {
            restarted.ui->answer_choice(-1);
        }
        write_additional(restarted.form->parts(), started_by::user);

        std::vector<std::string> asked;
        for (const auto& entry : restarted.ui->log()) {
            if (entry.what == entry_kind::choice) {
                asked.push_back(entry.text);
            }
        }
        ASSERT_EQ(asked.size(), asks ? 1u : 0u);
        if (asks) {
            EXPECT_EQ(asked[0].rfind(map_file + c.asked, 0), 0u) << asked[0];
            EXPECT_EQ(read_file(map_file), on_disk) << "Cancel writes nothing";
        } else {
            EXPECT_EQ(read_file(map_file), chosen_map(3));
        }
        EXPECT_FALSE(restarted.ui->answers_left());
        // Closed as the user closes it, discarding what is left: no session is left behind for
        // the next case.
        if (asks) {
            restarted.ui->answer_save_all(save_all_answer::discard);
        }
        EXPECT_TRUE(restarted.form->close());
    }
}

TEST_F(recovery_start, passes_over_a_running_session_and_sets_a_bad_file_aside_named) {
    const std::string live = leave("live", recovery_bytes(left_behind("")));
    std::optional<session_lock> running = session_lock::take(lock_path(folder, "live"));
    ASSERT_TRUE(running);
    std::vector<std::uint8_t> torn = recovery_bytes(left_behind(""));
    torn.resize(torn.size() / 2);
    const std::string bad = leave("torn", torn);
    // A session that ended with nothing unsaved leaves only its lock file.
    write_file(lock_path(folder, "ended"), {});
    ASSERT_TRUE(form().init());

    EXPECT_TRUE(questions().empty());
    std::vector<std::string> errors;
    for (const auto& entry : window->ui->log()) {
        if (entry.what == entry_kind::error) {
            errors.push_back(entry.text);
        }
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(bad), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ends before"), std::string::npos) << errors[0];
    EXPECT_FALSE(exists(bad));
    EXPECT_EQ(read_file(bad + ".unreadable"), torn);
    EXPECT_FALSE(exists(lock_path(folder, "ended")));
    EXPECT_TRUE(exists(live));
    EXPECT_FALSE(form().document().unsaved(data_side::additional));
}

}  // namespace
