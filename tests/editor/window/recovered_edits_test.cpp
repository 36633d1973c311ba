// What start-up does with the recovery files of editors that ended without closing.
#include "editor/document/recovered_edits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QUndoStack>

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
    return {basic, recovered_map{map_file, edit_time + 60, sectors_of(chosen_map(3))}};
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
