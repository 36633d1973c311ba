// Another program writes the files the editor has open (hmktool import, a copy): the editor
// notices, offers to reload a side without edits, and writes over no such change unless the
// user says so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <filesystem>
#include <fstream>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/map/map_commands.h"
#include "editor/window/outside_change_watch.h"
#include "support/basic_window.h"
#include "support/map_fixture.h"
#include "support/unprivileged.h"

namespace {

using kind = scripted_interaction::kind;

constexpr int reload = 0;
constexpr int overwrite = 1;
constexpr int cancel = -1;

// The income block of mine 1 first: 70001 in the executable the tests open, 12345 after the
// import.
const std::vector<std::uint8_t> imported_incomes = {0x39, 0x30, 0, 0};

// The editor with a game executable and a map data file of its own, opened as the session file
// and the command line open them.
struct outside_changes : basic_window {
    void SetUp() override {
        basic_window::SetUp();
        exe = write_executable(files, 1, false, "ed.exe");
        bin = files.write("ed.bin", chosen_map());
        open_handed_over(exe, open_basic);
        open_handed_over(bin, open_additional);
        ui().clear_log();
    }
    void open_handed_over(const std::string& path,
                          void (*command)(const editor_parts&, started_by)) {
        form().OpenDialog1.file_name = path;
        form().run([this, command] { command(form().parts(), started_by::hand_over); });
    }

    // What an import does: a map data file put in place by a rename, an executable's blocks
    // written in place.
    void import_into_map(int shift = 10) {
        files.write("ed.bin.new", chosen_map(shift));
        std::filesystem::rename(files.path("ed.bin.new"), bin);
    }
    void import_into_exe() { patch_file(exe, sheet_of(1).income_block, imported_incomes); }
    std::vector<std::uint8_t> exe_incomes() const {
        return read_range(exe, sheet_of(1).income_block, 4);
    }

    editor_document& document() { return form().document(); }
    std::string income_of_mine_1() { return document().basic().mines[1].income; }
    QUndoStack& history(data_side side) { return *document().stack(side); }

    // The questions asked, each with the path it begins with.
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const auto& logged : window->ui->log()) {
            if (logged.what == kind::choice) {
                asked.push_back(logged.text);
            }
        }
        return asked;
    }
    static bool asks_about(const std::string& question, const std::string& path) {
        return question.rfind(path + ": another program has changed it", 0) == 0;
    }
    // Long enough for the watch to have looked, had it anything to look at.
    static void let_the_watch_look() { QTest::qWait(outside_change_watch::settle_ms * 4); }
    bool wait_for_questions(std::size_t count) {
        return QTest::qWaitFor([&] { return questions().size() >= count; }, 5000);
    }

    temp_dir files;
    std::string exe;
    std::string bin;
};

struct save_all_over_an_import : outside_changes, testing::WithParamInterface<int> {};

// The user's case: both files imported into, then "Save all" with no edits. Each file's
// question names it, and the answer does what it says, byte for byte.
TEST_P(save_all_over_an_import, asks_for_each_file_and_does_what_the_answer_says) {
    const int answer = GetParam();
    import_into_exe();
    import_into_map();
    ui().answer_choice(answer);
    ui().answer_choice(answer);
    click(form().Button9);

    const auto asked = questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asks_about(asked[0], exe)) << asked[0];
    EXPECT_TRUE(asks_about(asked[1], bin)) << asked[1];
    EXPECT_FALSE(ui().answers_left());
    if (answer == overwrite) {
        EXPECT_EQ(exe_incomes(), (std::vector<std::uint8_t>{0x71, 0x11, 1, 0}));  // 70001
        EXPECT_EQ(read_file(bin), chosen_map());
        EXPECT_EQ(ui().messages(), (std::vector<std::string>{"Basic data saved to " + exe,
                                                             "Additional data saved to " + bin}));
        return;
    }
    // The files hold the import still.
    EXPECT_EQ(exe_incomes(), imported_incomes);
    EXPECT_EQ(read_file(bin), chosen_map(10));
    if (answer == cancel) {
        EXPECT_EQ(ui().messages(), std::vector<std::string>{});
        EXPECT_EQ(income_of_mine_1(), "70001");
        EXPECT_EQ(document().sectors(), sectors_of(chosen_map()));
        return;
    }
    EXPECT_EQ(ui().messages(),
              (std::vector<std::string>{"Basic settings reloaded from " + exe,
                                        "Additional data reloaded from \r" + bin}));
    EXPECT_EQ(income_of_mine_1(), "12345");
    EXPECT_EQ(document().sectors(), sectors_of(chosen_map(10)));
    EXPECT_FALSE(document().unsaved(data_side::basic));
    EXPECT_FALSE(document().unsaved(data_side::additional));
    // One step each, which Undo takes back to the data as it was, under the same file.
    EXPECT_EQ(history(data_side::basic).undoText().toStdString(), "Reload ed.exe");
    EXPECT_EQ(history(data_side::additional).undoText().toStdString(), "Reload ed.bin");
    history(data_side::basic).undo();
    history(data_side::additional).undo();
    EXPECT_EQ(income_of_mine_1(), "70001");
    EXPECT_EQ(document().sectors(), sectors_of(chosen_map()));
    EXPECT_EQ(document().file(data_side::additional), bin);
    EXPECT_TRUE(document().unsaved(data_side::additional)) << "the file holds the import";
}

INSTANTIATE_TEST_SUITE_P(answers, save_all_over_an_import,
                         testing::Values(reload, overwrite, cancel),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(param.param == reload      ? "reload"
                                                : param.param == overwrite ? "overwrite"
                                                                           : "cancel");
                         });

TEST_F(outside_changes, the_editors_own_saves_and_a_file_with_the_same_bytes_ask_nothing) {
    const struct {
        const char* what;
        std::function<void(outside_changes&)> write;
    } cases[] = {
        {"nothing else wrote", [](outside_changes&) {}},
        {"the files touched",
         [](outside_changes& t) {
             for (const auto& path : {t.exe, t.bin}) {
                 std::filesystem::last_write_time(
                     path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
             }
         }},
        {"the same bytes put back",
         [](outside_changes& t) {
             patch_file(t.exe, sheet_of(1).income_block, t.exe_incomes());
             t.files.write("ed.bin.new", read_file(t.bin));
             std::filesystem::rename(t.files.path("ed.bin.new"), t.bin);
         }},
    };
    type(page().Edit9, "77");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(form().Button9);
        c.write(*this);
        let_the_watch_look();
        click(form().Button9);
        EXPECT_EQ(questions(), std::vector<std::string>{});
        EXPECT_EQ(ui().messages().size(), 4u) << "two saves of both files";
        ui().clear_log();
    }
    EXPECT_EQ(read_file(bin), chosen_map());
}

TEST_F(outside_changes, a_save_as_onto_the_file_in_use_asks_by_any_name_of_it) {
    std::filesystem::create_symlink(bin, files.path("link.bin"));
    import_into_map();
    for (const auto& target : {bin, files.path("link.bin")}) {
        SCOPED_TRACE(target);
        ui().answer_save(target);
        ui().answer_choice(cancel);
        click(form().Button8);
        ASSERT_EQ(questions().size(), 1u);
        EXPECT_TRUE(asks_about(questions()[0], target));
        EXPECT_EQ(read_file(bin), chosen_map(10));
        ui().clear_log();
    }
}

// A change cannot be ruled out in a file that stands there but cannot be read: the save asks
// before it writes over it. A file that is gone holds nothing to lose: saved as a new one.
TEST_F(outside_changes, a_file_that_cannot_be_read_is_asked_about_and_one_gone_is_made_anew) {
    const struct {
        const char* what;
        bool gone;
        int answer;
    } cases[] = {
        {"unreadable, cancelled", false, cancel},
        {"unreadable, overwritten", false, 0},
        {"gone", true, cancel},
    };
    click_tab(form(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(form().sector_page.Edit4, "42");
        if (c.gone) {
            std::filesystem::remove(bin);
        } else {
            ::chmod(bin.c_str(), 0200);
            ui().answer_choice(c.answer);
        }
        {
            const file_permissions_count as_for_anyone;
            if (!as_for_anyone.in_force()) {
                GTEST_SKIP() << "a file the test may not read cannot be made";
            }
            click(form().Button7);
        }
        ::chmod(bin.c_str(), 0644);
        const bool written = c.gone || c.answer == 0;
        EXPECT_EQ(read_file(bin)[7], written ? 42 : chosen_map()[7]) << "the yellow shirts of A1";
        if (c.gone) {
            EXPECT_EQ(questions(), std::vector<std::string>{});
        } else {
            ASSERT_EQ(questions().size(), 1u);
            EXPECT_EQ(questions()[0],
                      bin +
                          ": the file could not be read to check for outside changes: "
                          "Permission denied.\rOverwrite: save the Additional Settings over "
                          "it.\rCancel: leave the file as it is.");
        }
        EXPECT_EQ(ui().messages(), written
                                       ? std::vector<std::string>{"Additional data saved to " + bin}
                                       : std::vector<std::string>{});
        EXPECT_FALSE(ui().answers_left());
        ui().clear_log();
    }
}

TEST_F(outside_changes, over_unsaved_edits_nothing_is_offered_and_the_save_asks) {
    type(page().Edit7, "555");  // the income of mine 1
    import_into_exe();
    let_the_watch_look();
    EXPECT_EQ(questions(), std::vector<std::string>{});

    ui().answer_choice(overwrite);
    click(form().Button3);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_TRUE(asks_about(questions()[0], exe));
    EXPECT_EQ(exe_incomes(), (std::vector<std::uint8_t>{0x2B, 0x02, 0, 0}));
}

TEST_F(outside_changes, a_replace_by_rename_is_offered_for_reloading_as_one_step) {
    click_tab(form(), 1);
    ui().answer_choice(reload);
    // Held open elsewhere, the old file outlives the rename, and so would a watch on it.
    const std::ifstream reader(bin);
    import_into_map();
    ASSERT_TRUE(wait_for_questions(1));
    EXPECT_TRUE(asks_about(questions()[0], bin)) << questions()[0];
    EXPECT_EQ(document().sectors(), sectors_of(chosen_map(10)));
    EXPECT_EQ(form().sector_page.Edit4->text().toStdString(), "17") << "the page shows it";

    // The file the rename put there is watched in its turn.
    ui().answer_choice(reload);
    patch_file(bin, 5, {99});
    ASSERT_TRUE(wait_for_questions(2));
    EXPECT_EQ(document().sector(1).red_shirts, 99);

    history(data_side::additional).undo();
    EXPECT_EQ(document().sectors(), sectors_of(chosen_map(10)));
    history(data_side::additional).undo();
    EXPECT_EQ(document().sectors(), sectors_of(chosen_map()));
}

TEST_F(outside_changes, a_writer_at_work_brings_one_question_and_a_declined_change_no_other) {
    ui().answer_choice(cancel);
    for (std::uint8_t step = 0; step < 8; ++step) {
        patch_file(exe, sheet_of(1).income_block, {step, 0x30, 0, 0});
        QTest::qWait(outside_change_watch::settle_ms / 4);
    }
    ASSERT_TRUE(wait_for_questions(1));
    EXPECT_TRUE(asks_about(questions()[0], exe));
    let_the_watch_look();
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(income_of_mine_1(), "70001");

    // Declining the reload is no word to overwrite: the save still asks.
    ui().answer_choice(cancel);
    click(form().Button3);
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_EQ(exe_incomes(), (std::vector<std::uint8_t>{7, 0x30, 0, 0}));

    // The next change is a question of its own.
    ui().answer_choice(cancel);
    import_into_exe();
    ASSERT_TRUE(wait_for_questions(3));
}

TEST_F(outside_changes, a_busy_game_folder_does_not_keep_the_offer_away) {
    ui().answer_choice(cancel);
    import_into_exe();
    // Another program makes a file in the folder more often than the watch waits.
    for (int step = 0; step < 20 && questions().empty(); ++step) {
        files.write("save" + std::to_string(step) + ".dat", {1});
        QTest::qWait(outside_change_watch::settle_ms / 3);
    }
    EXPECT_EQ(questions().size(), 1u);
}

TEST_F(outside_changes, nothing_is_asked_while_a_modal_dialog_is_up) {
    QDialog dialog(&form());
    dialog.setModal(true);
    dialog.show();
    import_into_map();
    let_the_watch_look();
    EXPECT_EQ(questions(), std::vector<std::string>{});
    ui().answer_choice(cancel);
    dialog.close();
    EXPECT_TRUE(wait_for_questions(1));
}

TEST_F(outside_changes, closing_over_an_import_keeps_the_window_when_the_save_became_a_reload) {
    const struct {
        int answer;
        bool closes;
        int imported;  // the import's map: chosen_map(imported)
    } cases[] = {
        {reload, false, 10},
        {overwrite, true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        click_tab(form(), 1);
        type(form().sector_page.Edit4, "42");
        import_into_map(c.imported);
        ui().answer_save_all(save_all_answer::save_all);
        ui().answer_choice(c.answer);
        EXPECT_EQ(form().close(), c.closes);
        EXPECT_FALSE(ui().answers_left());
        if (c.closes) {
            EXPECT_EQ(read_file(bin)[7], 42) << "the yellow shirts of A1";
        } else {
            EXPECT_EQ(read_file(bin), chosen_map(c.imported));
            EXPECT_EQ(document().sectors(), sectors_of(chosen_map(c.imported)));
        }
        ui().clear_log();
    }
}

}  // namespace
