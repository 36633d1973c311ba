/*
 * Tests what the editor does with unsaved changes when it is closed or Ctrl+S is pressed. Changes
 * are tracked by side, basic for the executable and additional for the map data, and closing with
 * changes asks one question, answered by cancel, discard or save all. A test typically starts a
 * window on its own files, edits through the controls, queues the answers the dialogs will take
 * and only then clicks or closes. What counts afterwards is the log of questions and messages, the
 * files on disk, the session file and unsaved_state().
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "editor/window/unsaved_marker.h"
#include "support/basic_window.h"
#include "support/map_fixture.h"

namespace {

using kind = scripted_interaction::kind;
using entry = scripted_interaction::entry;

// The questions are compared whole, down to the single carriage return between the two sentences,
// so wording and line break must both match what the window asks.
const std::string basic_question =
    "You have unsaved changes in the Basic Settings.\rSave all before closing?";
const std::string additional_question =
    "You have unsaved changes in the Additional Settings.\rSave all before closing?";
const std::string both_question =
    "You have unsaved changes in the Basic Settings and the Additional Settings.\r"
    "Save all before closing?";

// The editor of the basic window tests, with a game executable and a map data file of its own
// to work on; closing it is what is tested.
struct closing_window : basic_window {
    // Opens neither of the two files: a test calls restart() with the arguments it needs to have a
    // window work on them.
    void SetUp() override {
        basic_window::SetUp();
        exe = write_executable(files, 1, false);
        bin = files.write("my.bin", chosen_map());
    }

    // A fresh editor, started with these arguments.
    void restart(std::vector<std::string> arguments = {}) {
        // A session file left by an earlier close goes first, so that session_written() afterwards
        // tells of this window's close alone. remove() does not mind a file that is not there.
        std::filesystem::remove(session());
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist.
        window = std::make_unique<test_window>(dir.prefix(), std::move(arguments));
        form().show();
        ASSERT_TRUE(form().init());
        // Messages from starting up are dropped; what a test finds in the log comes from its own
        // steps.
        ui().clear_log();
    }
    void restart_with_both_files() { restart({"-exe", exe, "-bin", bin}); }

    std::string session() const { return dir.path("hmktlx.ini"); }
    bool session_written() const { return std::filesystem::exists(session()); }
    // The exact bytes a close writes: CRLF line ends, the two paths as the window was given them,
    // and an empty pcx, as no test here opens a picture.
    std::vector<std::uint8_t> session_naming(const std::string& exe_path,
                                             const std::string& bin_path) const {
        return bytes_of("[hmktlx.ini]\r\nexe=" + exe_path + "\r\nbin=" + bin_path + "\r\npcx=\r\n");
    }

    // The user's edits, one on each side.
    void edit_enemy_value() { type(page().Edit9, "77"); }
    void edit_sector_a1() {
        // The tab with the sector fields is brought to the front first. No sector is clicked: A1
        // is the one shown after a start, so the 42 ends up in byte 7 of the map data.
        click_tab(form(), 1);
        type(form().sector_page.Edit4, "42");
    }

    // A folder apart from dir, the program's own, where the session file is written.
    temp_dir files;
    std::string exe;
    std::string bin;
};

TEST_F(closing_window, without_edits_it_closes_at_once_and_remembers_the_files) {
    restart_with_both_files();
    // The files opened once more, then a look around: another group and mine, the mine's own
    // sector clicked, sectors switched on the map.
    ui().answer_open(bin);
    // The answer is queued first, as the dialog takes it during the click.
    click(form().Button5);
    ui().answer_open(exe);
    click(form().Button1);
    // Going to another group or mine shows other values in the controls; none of that may count as
    // an edit, or the close below would ask.
    click_group(3);
    pick_mine_from_list(1);
    // Sectors are numbered from 1, sixteen to a letter: O is the 15th letter, so O15 is 14 * 16 +
    // 15 = 239.
    click_sector(239);  // O15, where mine 2 of the executable stands
    click_tab(form(), 1);
    ::click_sector(form(), 40);
    ::click_sector(form(), 200);
    // One message for each of the two files opened; they are cleared so that the log shows only
    // the close.
    ASSERT_EQ(ui().messages().size(), 2u);
    ui().clear_log();

    EXPECT_TRUE(form().close());
    EXPECT_EQ(ui().log(), std::vector<entry>{}) << "no question";
    EXPECT_EQ(read_file(session()), session_naming(exe, bin));
}

// Each case edits in a new window and closes it twice. Cancel must leave the window open, the edit
// in place and no session file; discard then closes and writes the session file all the same.
TEST_F(closing_window, every_kind_of_edit_asks_about_its_side_and_cancel_keeps_the_window) {
    const struct {
        const char* what;
        std::function<void(closing_window&)> edit;
        // Refers to one of the constants above, which outlive the table.
        const std::string& question;
    } cases[] = {
        {"an enemy value typed", [](closing_window& t) { t.edit_enemy_value(); }, basic_question},
        {"an income typed", [](closing_window& t) { t.type(t.page().Edit7, "5"); }, basic_question},
        {"a town picked with the keyboard",
         [](closing_window& t) { QTest::keyClick(t.page().ComboBox7, Qt::Key_Up); },
         basic_question},
        {"the patch box clicked", [](closing_window& t) { t.click_box(); }, basic_question},
        {"the mine moved on the map", [](closing_window& t) { t.click_sector(40); },
         basic_question},
        {"a sector type typed",
         [](closing_window& t) {
             click_tab(t.form(), 1);
             t.type(t.form().sector_page.ComboBox1->lineEdit(), "hills");
         },
         additional_question},
        {"a way picked with the keyboard",
         [](closing_window& t) {
             click_tab(t.form(), 1);
             QTest::keyClick(t.form().sector_page.ComboBox3, Qt::Key_Down);
         },
         additional_question},
        {"an enemy count typed", [](closing_window& t) { t.edit_sector_a1(); },
         additional_question},
        {"both sides",
         [](closing_window& t) {
             t.edit_enemy_value();
             t.edit_sector_a1();
         },
         both_question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart_with_both_files();
        c.edit(*this);
        // Drops whatever the edit itself may have logged, so the comparison is with the close
        // alone.
        ui().clear_log();

        ui().answer_save_all(save_all_answer::cancel);
        EXPECT_FALSE(form().close());
        EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, c.question}}));
        EXPECT_TRUE(form().isVisible());
        EXPECT_FALSE(session_written()) << "a cancelled close is no close";

        // The edits are still there, so the next close asks again.
        ui().clear_log();
        ui().answer_save_all(save_all_answer::discard);
        EXPECT_TRUE(form().close());
        EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, c.question}}));
        // Discarding concerns the edits, not the session: both paths are still remembered.
        EXPECT_EQ(read_file(session()), session_naming(exe, bin));
    }
}

TEST_F(closing_window, a_whole_load_or_a_save_clears_a_side_and_a_failed_one_does_not) {
    const auto unknown_build = files.write("other.exe", std::vector<std::uint8_t>(100, 1));
    const auto missing = files.path("missing.bin");
    const auto no_folder = files.path("no/folder.bin");
    // The last session button is enabled only when this file exists at start. Its paths are empty,
    // so it names no file to open.
    dir.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=\r\npcx=\r\n");
    const auto nothing = [](closing_window&) {};
    const auto on_basic = [](closing_window& t) { t.edit_enemy_value(); };
    const auto on_sectors = [](closing_window& t) { t.edit_sector_a1(); };
    const auto on_both = [](closing_window& t) {
        t.edit_enemy_value();
        t.edit_sector_a1();
    };
    // A file button clicked, its dialog answered with the path ("" cancels it).
    const auto through_dialog = [](QPushButton* TForm1::*button, const std::string& path) {
        // The button and the path are copied into the returned function: path refers to the
        // caller's string, which can be a temporary that is gone by the time the case runs.
        return [button, path](closing_window& t) {
            // Button1 and Button5 show an open dialog, Button4 and Button8 a save dialog; the
            // answer must be queued for the right kind, and before the click.
            const bool opens = button == &TForm1::Button1 || button == &TForm1::Button5;
            opens ? t.ui().answer_open(path) : t.ui().answer_save(path);
            t.click(t.form().*button);
        };
    };
    const auto open_map = [&](const std::string& path) {
        return through_dialog(&TForm1::Button5, path);
    };
    const auto save_map_as = [&](const std::string& path) {
        return through_dialog(&TForm1::Button8, path);
    };
    const auto open_exe = [&](const std::string& path) {
        return through_dialog(&TForm1::Button1, path);
    };
    const auto save_exe_as = [&](const std::string& path) {
        return through_dialog(&TForm1::Button4, path);
    };
    const struct {
        const char* what;
        std::function<void(closing_window&)> edit;
        std::function<void(closing_window&)> then;
        // Whether each side still counts as unsaved after both steps. The edit step brings the
        // window into its starting state, which may also be an opened file or nothing done at all;
        // the then step is the action tested.
        bool basic_left;
        bool additional_left;
    } cases[] = {
        // Defaults asked for over edits or over a file's data are a change no file holds yet.
        {"map: load defaults over edits", on_sectors,
         [](closing_window& t) { t.click(t.form().Button6); }, false, true},
        {"map: load defaults over an opened file", open_map(bin),
         [](closing_window& t) { t.click(t.form().Button6); }, false, true},
        {"map: load defaults over the defaults", nothing,
         [](closing_window& t) { t.click(t.form().Button6); }, false, false},
        {"map: open a file", on_sectors, open_map(bin), false, false},
        {"map: open a missing file", on_sectors, open_map(missing), false, true},
        {"map: save as", on_sectors, save_map_as(files.path("saved.bin")), false, false},
        {"map: save as, cancelled", on_sectors, save_map_as(""), false, true},
        {"map: save as into no folder", on_sectors, save_map_as(no_folder), false, true},
        {"basic: load defaults over edits", on_basic,
         [](closing_window& t) { t.click(t.form().Button2); }, true, false},
        {"basic: load defaults over an opened executable", open_exe(exe),
         [](closing_window& t) { t.click(t.form().Button2); }, true, false},
        {"basic: load defaults over the defaults", nothing,
         [](closing_window& t) { t.click(t.form().Button2); }, false, false},
        {"basic: open an executable", on_basic, open_exe(exe), false, false},
        {"basic: open an unknown build", on_basic, open_exe(unknown_build), true, false},
        {"basic: save as", on_basic, save_exe_as(exe), false, false},
        {"basic: save as, cancelled", on_basic, save_exe_as(""), true, false},
        {"basic: save as onto an unknown build", on_basic, save_exe_as(unknown_build), true, false},
        {"both: the map saved alone", on_both, save_map_as(files.path("saved.bin")), true, false},
        {"both: last session", on_both,
         [](closing_window& t) {
             t.ui().answer_confirm(true);
             t.click(t.form().Button13);
         },
         false, false},
        {"both: last session, cancelled", on_both,
         [](closing_window& t) {
             t.ui().answer_confirm(false);
             t.click(t.form().Button13);
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Not restart(), which would delete the session file written above. Without arguments the
        // window starts on the defaults, with no file opened.
        window = std::make_unique<test_window>(dir.prefix());
        form().show();
        ASSERT_TRUE(form().init());
        c.edit(*this);
        c.then(*this);
        EXPECT_EQ(unsaved_state(form()).basic, c.basic_left);
        EXPECT_EQ(unsaved_state(form()).additional, c.additional_left);
        // Each queued answer must have been used: one left over means that an expected dialog did
        // not appear.
        EXPECT_FALSE(ui().answers_left());
    }
}

TEST_F(closing_window, save_all_writes_both_files_then_closes) {
    restart_with_both_files();
    edit_enemy_value();
    edit_sector_a1();
    ui().clear_log();

    ui().answer_save_all(save_all_answer::save_all);
    EXPECT_TRUE(form().close());
    // The basic side is saved first, and each save reports its own path.
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, both_question},
                                              {kind::message, "Basic data saved to " + exe},
                                              {kind::message, "Additional data saved to " + bin}}));
    // The expected block is complete with one byte changed, so a save that disturbs another of the
    // 540 bytes fails here too.
    auto groups = executable_groups();
    groups[4] = 77;  // group 1, attack probability
    // The 1 is the one SetUp passed to write_executable, so the block is looked up for the
    // executable under test.
    EXPECT_EQ(read_range(exe, sheet_of(1).enemy_block, 540), groups);
    auto map = chosen_map();
    map[7] = 42;  // A1, yellow shirts
    EXPECT_EQ(read_file(bin), map);
    EXPECT_EQ(read_file(session()), session_naming(exe, bin));
}

// One side's failure does not stop the other side's save, but it does stop the close. Each case
// starts its own window in arrange, as the second one must change the file's place on disk after
// it is loaded.
TEST_F(closing_window, a_save_all_that_does_not_save_everything_keeps_the_window_open) {
    const struct {
        const char* what;
        std::function<void(closing_window&)> arrange;
        std::vector<std::string> messages;
        bool basic_left;
        bool additional_left;
    } cases[] = {
        {"an invalid enemy value refuses the basic save",
         [](closing_window& t) {
             t.restart_with_both_files();
             // The value is refused when the side is saved: its message is found although the log
             // is cleared after the typing.
             t.type(t.page().Edit9, "300");
             t.edit_sector_a1();
         },
         {input_message(8), "Additional data saved to " + bin},
         true,
         false},
        // Last, as it puts a folder in the map data file's place.
        {"the map data file cannot be written",
         [](closing_window& t) {
             // As loaded before the first case saved A1's 42 into it.
             t.files.write("my.bin", chosen_map());
             t.restart_with_both_files();
             t.edit_enemy_value();
             t.edit_sector_a1();
             // A folder in the file's place makes the write fail. This must follow the start,
             // which reads the file, and the file goes first because create_directory does not
             // replace one.
             std::filesystem::remove(t.bin);
             std::filesystem::create_directory(t.bin);
         },
         {"Basic data saved to " + exe, file_message(8)},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        ui().clear_log();
        ui().answer_save_all(save_all_answer::save_all);
        EXPECT_FALSE(form().close());
        EXPECT_TRUE(form().isVisible());
        EXPECT_FALSE(session_written());
        // In order: the outcome of the basic side, then that of the additional side. The question
        // is not among the messages.
        EXPECT_EQ(ui().messages(), c.messages);
        EXPECT_FALSE(ui().answers_left());
        // A side whose save failed still holds its changes; a side saved holds none.
        EXPECT_EQ(unsaved_state(form()).basic, c.basic_left);
        EXPECT_EQ(unsaved_state(form()).additional, c.additional_left);
    }
}

TEST_F(closing_window, save_all_saves_only_the_side_that_changed) {
    // With no executable in use, a save of the basic side would ask for one.
    restart({"-bin", bin});
    edit_sector_a1();
    ui().clear_log();
    ui().answer_save_all(save_all_answer::save_all);
    EXPECT_TRUE(form().close());
    // The log is compared whole, so a message from a save of the basic side would show here.
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, additional_question},
                                              {kind::message, "Additional data saved to " + bin}}));
    auto map = chosen_map();
    map[7] = 42;  // A1, yellow shirts
    EXPECT_EQ(read_file(bin), map);

    // Only the basic side changed: the map data file is not written again.
    restart_with_both_files();
    edit_enemy_value();
    // With the file gone, writing it would bring it back, which the last check would see.
    std::filesystem::remove(bin);
    ui().clear_log();
    ui().answer_save_all(save_all_answer::save_all);
    EXPECT_TRUE(form().close());
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, basic_question},
                                              {kind::message, "Basic data saved to " + exe}}));
    EXPECT_FALSE(std::filesystem::exists(bin));
}

TEST_F(closing_window, discard_closes_and_leaves_the_files_as_they_were) {
    restart_with_both_files();
    // Kept whole for the comparison after closing, taken before any edit is made.
    const auto exe_before = read_file(exe);
    edit_enemy_value();
    edit_sector_a1();
    // Discarding must therefore cover an edit already stored, not just one still standing in its
    // box.
    click_sector(100);  // stores A1's edit into the table
    ui().clear_log();

    ui().answer_save_all(save_all_answer::discard);
    EXPECT_TRUE(form().close());
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_all_question, both_question}}));
    EXPECT_TRUE(read_file(exe) == exe_before);
    EXPECT_EQ(read_file(bin), chosen_map());
    EXPECT_EQ(read_file(session()), session_naming(exe, bin));
}

// Ctrl+S pressed in the window, which has the keyboard.
void press_save_shortcut(TForm1& form) {
    // Qt matches a window's shortcut only while that window is active, so it is made active before
    // the key is sent. processEvents() then handles what is still queued before the caller looks.
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
}

TEST_F(closing_window, the_title_marks_unsaved_changes_and_ctrl_s_saves_them) {
    restart_with_both_files();
    const QString caption = "HMK Strategic Map Editor 1.1b";
    EXPECT_EQ(form().windowTitle(), caption);
    EXPECT_FALSE(form().isWindowModified());

    press_save_shortcut(form());
    EXPECT_EQ(ui().log(), std::vector<entry>{}) << "nothing unsaved, nothing saved";

    edit_enemy_value();
    EXPECT_TRUE(form().isWindowModified());
    // The asterisk is looked for in the native window's title, the one handed to the system.
    EXPECT_EQ(form().windowHandle()->title(), caption + "*");
    edit_sector_a1();
    ui().clear_log();

    // Unlike a close, Ctrl+S asks nothing: the log holds the two save messages and no question.
    press_save_shortcut(form());
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, "Basic data saved to " + exe},
                                              {kind::message, "Additional data saved to " + bin}}));
    auto map = chosen_map();
    map[7] = 42;  // A1, yellow shirts
    EXPECT_EQ(read_file(bin), map);
    // With neither side unsaved any more, the modified flag goes and both titles are bare again.
    EXPECT_FALSE(unsaved_state(form()).any());
    EXPECT_FALSE(form().isWindowModified());
    EXPECT_EQ(form().windowTitle(), caption);
    EXPECT_EQ(form().windowHandle()->title(), caption);
}

TEST_F(closing_window, a_failed_ctrl_s_keeps_the_mark_of_the_side_it_did_not_save) {
    restart_with_both_files();
    type(page().Edit9, "300");  // refused by the basic save
    edit_sector_a1();
    ui().clear_log();
    press_save_shortcut(form());
    EXPECT_EQ(ui().messages(),
              (std::vector<std::string>{input_message(8), "Additional data saved to " + bin}));
    // The basic save fails first and the additional one still runs. One unsaved side is enough to
    // keep the mark on the window.
    EXPECT_TRUE(unsaved_state(form()).basic);
    EXPECT_FALSE(unsaved_state(form()).additional);
    EXPECT_TRUE(form().isWindowModified());
}

TEST_F(closing_window, the_information_page_names_ctrl_s) {
    restart_with_both_files();
    const QStringList lines = form().Memo1->toPlainText().split(u'\n');
    ASSERT_GT(lines.size(), 18);
    // The rest is joined into one string, so the shortcut may be named on any line from the 19th
    // on.
    EXPECT_TRUE(lines.mid(18).join(u' ').contains("Ctrl+S"));
}

}  // namespace
