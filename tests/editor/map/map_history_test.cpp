/*
 * Checks that edits on the map page and the basic page become steps that can be undone and redone,
 * and that the page, the data, the file name and the unsaved mark follow. A test typically keeps
 * the loaded data, edits as the user does and compares the whole table, so that a change to a
 * wrong sector shows too. A key goes to the focused control first, so a field may undo its own
 * typing before the history gets its turn. Further tests choose several sectors and change them in
 * one step.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include "editor/window/unsaved_marker.h"
#include "lib/map/sector_edits.h"
#include "lib/map/sector_types.h"
#include "support/basic_window.h"
#include "support/map_fixture.h"
#include "support/sector_window.h"

namespace {

using entry = scripted_interaction::entry;
using kind = scripted_interaction::kind;

// Looks the action up by its object name among the window's descendants. The check is not a fatal
// one because gtest allows those only in functions that return void.
QAction* action(TForm1& form, const char* name) {
    auto* found = form.findChild<QAction*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A key pressed where the keyboard focus is, the window active.
void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // first.
    QApplication::setActiveWindow(focus->window());
    focus->setFocus();
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    // Lets queued events run, so that the caller sees the outcome of the key.
    QApplication::processEvents();
}

// Undo comes in two forms here: undo() triggers the action past the focused field, while press()
// sends the key, which a field may use up for its own text.
struct map_history : sector_window {
    // Shown, so that its shortcuts reach it.
    void SetUp() override {
        sector_window::SetUp();
        form().show();
    }
    // The steps of the map data; stack() gives a pointer, and the map side must have one.
    QUndoStack& sectors_history() { return *form().document().stack(data_side::additional); }
    void undo() { action(form(), "UndoData")->trigger(); }
    void redo() { action(form(), "RedoData")->trigger(); }
    void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Chooses the rectangle between the current sector and the clicked one. The current sector
    // stays where it was.
    void shift_click(int sector) {
        QTest::mouseClick(form().Image1, Qt::LeftButton, Qt::ShiftModifier,
                          centre_of_sector(sector));
    }
    // Adds the sector to the chosen ones, or takes it out if it is already among them.
    void ctrl_click(int sector) {
        QTest::mouseClick(form().Image1, Qt::LeftButton, Qt::ControlModifier,
                          centre_of_sector(sector));
    }
    // The page's way east, as the user picks it from the list.
    void pick_way_east(const char* name) {
        // Qt sends textActivated only for a choice made by the user, not for an index set from
        // code, so the signal is sent by hand once the index is right.
        QComboBox* box = page().ComboBox3;
        box->setCurrentIndex(box->findText(name));
        emit box->textActivated(name);
    }
};

TEST_F(map_history, an_edit_undone_and_redone_restores_the_page_and_the_data) {
    const sector_table loaded = form().document().sectors();
    type_into(page().Edit4, "42");
    type_into(page().ComboBox1, "Hills");
    click_sector(2);
    // The table is indexed by the sector's number, so A1 is at 1, whereas in a file its record
    // starts at byte 0.
    sector_table edited = loaded;
    edited[1].yellow_shirts = 42;
    edited[1].sector_type = type_named("Hills");
    ASSERT_EQ(form().document().sectors(), edited);
    EXPECT_EQ(sectors_history().count(), 2) << "one step per field, the typing merged";
    EXPECT_EQ(action(form(), "UndoData")->text(), "Undo Type Hills on A1");

    // The focus is in the field, whose own typing was replaced when B1 was shown: the key goes
    // on to the history.
    press(page().ComboBox1, Qt::Key_Z);
    press(page().Edit4, Qt::Key_Z);
    // The first key took back Hills and the second the 42, the later edit first, although sector 2
    // was on show.
    EXPECT_EQ(form().document().sectors(), loaded);
    EXPECT_EQ(form().document().current_sector(), 1)
        << "the page goes to the sector the step changed";
    EXPECT_EQ(shown()[5], "7");
    EXPECT_FALSE(unsaved_state(form()).additional) << "back at what was loaded";

    // Ctrl+Y and Ctrl+Shift+Z both redo: the first brings back the count, the second the type, in
    // the order they were made.
    press(page().Edit4, Qt::Key_Y);
    press(page().Edit4, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form().document().sectors(), edited);
    EXPECT_TRUE(unsaved_state(form()).additional);
    click_sector(1);
    EXPECT_EQ(shown()[0], "Hills");
    EXPECT_EQ(shown()[5], "42");

    // Undone with A1 shown, the page shows the value brought back.
    undo();
    // Only the last step, the type, is taken back; Swamp is what A1 was loaded with.
    EXPECT_EQ(shown()[0], "Swamp");
}

TEST_F(map_history, the_field_first_undoes_its_own_typing) {
    const sector_table loaded = form().document().sectors();
    type_into(page().Edit5, "9");
    type_into(page().Edit4, "42");
    ASSERT_EQ(form().document().sector(1).yellow_shirts, 42);
    // The field divides its typing into undo steps of its own, so the number of presses is not
    // fixed. The loop stops once the field has none left, before a key could reach the history.
    while (page().Edit4->isUndoAvailable()) {
        press(page().Edit4, Qt::Key_Z);
    }
    EXPECT_EQ(page().Edit4->text(), "7");
    EXPECT_EQ(form().document().sector(1).yellow_shirts, 7) << "the data follows the field";
    EXPECT_EQ(form().document().sector(1).red_shirts, 9);
    // Nothing left to undo in the field: the key undoes the red shirts.
    press(page().Edit4, Qt::Key_Z);
    // A single press is enough, so the yellow count undone inside the field has left no step in
    // between.
    EXPECT_EQ(form().document().sectors(), loaded);
    EXPECT_EQ(page().Edit5->text(), "3");
}

TEST_F(map_history, no_change_and_undo_to_the_saved_state_leave_nothing_unsaved) {
    // The signal is sent even though the entry stays the same; the editor has to notice that and
    // add no step.
    pick_way_east(shown()[2].c_str());  // the value already shown
    EXPECT_FALSE(unsaved_state(form()).additional);
    EXPECT_EQ(sectors_history().count(), 0);

    type_into(page().Edit6, "1");
    EXPECT_TRUE(unsaved_state(form()).additional);
    undo();
    EXPECT_FALSE(unsaved_state(form()).additional);
    // Text that is no value yet counts as a change the page holds.
    type_into(page().Edit6, "x");
    // A comparison of the table alone would miss this, as "x" cannot be stored in it.
    EXPECT_TRUE(unsaved_state(form()).additional);
    // 5 is the loaded count, so typing it returns to the saved state without an undo.
    type_into(page().Edit6, "5");
    EXPECT_FALSE(unsaved_state(form()).additional);

    // Load defaults over the defaults changes nothing either.
    click(form().Button6);
    EXPECT_FALSE(unsaved_state(form()).additional);
    // close() returns false when the window refuses. The log below shows that it also closed
    // without a question.
    EXPECT_TRUE(form().close());
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::message, "Additional settings reset to default."}}));
}

TEST_F(map_history, a_load_over_edits_is_undone_with_its_file_name) {
    const auto path = dir.write("my.bin", chosen_map(10));
    ui().answer_open(path);
    // The first of three steps: this open, the typing and the load of the defaults. They are
    // undone in reverse below.
    click(form().Button5);
    type_into(page().Edit4, "42");
    const sector_table edited = form().document().sectors();

    click(form().Button6);  // Load defaults: no question, as always
    EXPECT_EQ(edit3(), "No file opened...");
    EXPECT_EQ(action(form(), "UndoData")->text(), "Undo Load defaults");
    undo();
    EXPECT_EQ(form().document().sectors(), edited);
    EXPECT_EQ(form().document().file(data_side::additional), path);
    EXPECT_EQ(edit3(), path);
    // The file still has the old count, so the 42 brought back is unsaved again.
    EXPECT_TRUE(unsaved_state(form()).additional);

    // Back before the open: the defaults and no file, as the start left them; what the file
    // opened last holds is something else, so this counts as a change.
    undo();
    undo();
    EXPECT_EQ(form().document().sectors(), sectors_of(chosen_map()));
    EXPECT_EQ(edit3(), "No file opened...");
    // The mark follows the content last opened or saved, not whether a file is named or how many
    // steps are left.
    EXPECT_TRUE(unsaved_state(form()).additional);
    redo();
    EXPECT_EQ(edit3(), path);
    EXPECT_FALSE(unsaved_state(form()).additional) << "what the file holds";
}

TEST_F(map_history, a_chosen_rectangle_takes_one_type_in_one_step) {
    const auto path = dir.path("area.bin");
    const sector_table loaded = form().document().sectors();
    click_sector(18);  // B2
    shift_click(52);   // D4: B2..D4
    type_into(page().ComboBox1, "Desert");
    sector_table expected = loaded;
    // Three rows of three: a row has 16 sectors, so one to the right adds 1 and one down adds 16.
    for (const int sector : {18, 19, 20, 34, 35, 36, 50, 51, 52}) {
        expected[sector].sector_type = type_named("Desert");
    }
    EXPECT_EQ(form().document().sectors(), expected);
    EXPECT_EQ(action(form(), "UndoData")->text(), "Undo Type Desert on 9 sectors");

    ui().answer_save(path);
    click(form().Button8);
    EXPECT_EQ(sectors_of(read_file(path)), expected) << "nine sectors written, nothing else";
    undo();
    EXPECT_EQ(form().document().sectors(), loaded);
    // The file now has Desert in nine sectors, so the table as loaded differs from it.
    EXPECT_TRUE(unsaved_state(form()).additional);
}

TEST_F(map_history, ctrl_z_in_a_field_typed_into_many_sectors_gives_each_its_own_value_back) {
    const sector_table loaded = form().document().sectors();
    click_sector(1);
    shift_click(35);  // A1..C3
    type_into(page().Edit5, "9");
    type_into(page().ComboBox1, "desert");
    ASSERT_EQ(form().document().sector(19).red_shirts, 9);
    // The field's own undo could only put one text back, and so one value for all nine sectors.
    // The key must reach the history, which has the old value of each.
    press(page().ComboBox1, Qt::Key_Z);
    press(page().Edit5, Qt::Key_Z);
    EXPECT_EQ(form().document().sectors(), loaded)
        << "each sector has its own values again, not A1's";
    // Redoes only the earlier step, the count; the type would need a second key.
    press(page().Edit5, Qt::Key_Y);
    for (const int sector : {1, 2, 3, 17, 18, 19, 33, 34, 35}) {
        EXPECT_EQ(form().document().sector(sector).red_shirts, 9) << sector;
        EXPECT_EQ(form().document().sector(sector).sector_type, loaded[sector].sector_type)
            << sector;
    }
}

TEST_F(map_history, ctrl_z_in_many_sectors_takes_back_the_invalid_text_typed_after_the_step) {
    const sector_table loaded = form().document().sectors();
    click_sector(1);
    shift_click(35);                 // A1..C3
    type_into(page().Edit5, "300");  // "3" and "30" are stored, "300" is no count
    ASSERT_EQ(form().document().sector(19).red_shirts, 30);
    // One key takes back the text "300" and, with it, the merged step that had stored 30.
    press(page().Edit5, Qt::Key_Z);
    EXPECT_EQ(form().document().sectors(), loaded);
    // The current sector is still A1, since the shift-click widened the choice without moving it.
    EXPECT_EQ(page().Edit5->text(), QString::number(loaded[1].red_shirts))
        << "the field shows the current sector's stored count again";
}

TEST_F(map_history, a_drag_ended_with_a_key_held_leaves_no_rectangle_behind) {
    const sector_table loaded = form().document().sectors();
    QTest::mousePress(form().Image1, Qt::LeftButton, {}, centre_of_sector(40));
    // Built by hand because QTest::mouseMove takes no modifier keys. A move has no button of its
    // own, hence NoButton, and the button held down goes into the argument after it.
    QMouseEvent move(QEvent::MouseMove, centre_of_sector(75),
                     form().Image1->mapToGlobal(centre_of_sector(75)), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(form().Image1, &move);
    QTest::mouseRelease(form().Image1, Qt::LeftButton, Qt::ControlModifier, centre_of_sector(75));
    // The rectangle dragged from C8 to E11 has to be gone by now, or the count typed for sector
    // 120 (H8) would go into its sectors as well.
    press(form().Image1, Qt::Key_Escape, Qt::NoModifier);
    click_sector(120);
    type_into(page().Edit6, "33");
    sector_table expected = loaded;
    expected[120].black_shirts = 33;
    EXPECT_EQ(form().document().sectors(), expected) << "only the sector clicked";
}

TEST_F(map_history, ctrl_click_a_drag_select_all_and_escape_choose_the_sectors) {
    click_sector(1);
    ctrl_click(3);
    ctrl_click(5);
    // The second ctrl-click on sector 3 takes it out again, which leaves 1 and 5.
    ctrl_click(3);
    type_into(page().Edit5, "200");
    EXPECT_EQ(form().document().sector(1).red_shirts, 200);
    EXPECT_EQ(form().document().sector(5).red_shirts, 200);
    EXPECT_NE(form().document().sector(3).red_shirts, 200);

    // A drag from C3 to B2 chooses the four sectors between.
    QTest::mousePress(form().Image1, Qt::LeftButton, {}, centre_of_sector(35));
    QMouseEvent move(QEvent::MouseMove, centre_of_sector(18),
                     form().Image1->mapToGlobal(centre_of_sector(18)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form().Image1, &move);
    QTest::mouseRelease(form().Image1, Qt::LeftButton, {}, centre_of_sector(18));
    EXPECT_EQ(form().document().current_sector(), 18)
        << "the release picks the sector, as a click does";
    type_into(page().Edit6, "77");
    // The drag ran up and to the left, from 35 to 18, so the rectangle must not depend on which
    // corner came first.
    for (const int sector : {18, 19, 34, 35}) {
        EXPECT_EQ(form().document().sector(sector).black_shirts, 77) << sector;
    }

    form().Image1->setFocus();
    // With the focus on the map, Ctrl+A chooses all the sectors; in a field it would select the
    // text.
    press(form().Image1, Qt::Key_A);
    type_into(page().Edit4, "1");
    for (int sector = 1; sector <= 256; ++sector) {
        // Fatal, so that a failure stops at the first wrong sector instead of being repeated up to
        // 256 times.
        ASSERT_EQ(form().document().sector(sector).yellow_shirts, 1) << sector;
    }
    // Escape leaves just the current sector, still 18 from the drag, so the next typing must spare
    // 19.
    press(form().Image1, Qt::Key_Escape, Qt::NoModifier);
    type_into(page().Edit4, "2");
    EXPECT_EQ(form().document().sector(18).yellow_shirts, 2);
    EXPECT_EQ(form().document().sector(19).yellow_shirts, 1);
}

TEST_F(map_history, copy_and_paste_a_sector_in_one_step) {
    const sector_table loaded = form().document().sectors();
    click_sector(40);
    press(form().Image1, Qt::Key_C);
    // The focus has to stay on the map, where Ctrl+C and Ctrl+V work on sectors and not on text.
    ASSERT_EQ(QApplication::focusWidget(), form().Image1);
    click_sector(1);
    shift_click(2);
    press(form().Image1, Qt::Key_V);
    for (const int sector : {1, 2}) {
        sector_record expected = loaded[40];
        expected.extra = loaded[sector].extra;  // never shown, never copied
        EXPECT_EQ(form().document().sector(sector), expected) << sector;
    }
    EXPECT_EQ(page().Edit4->text().toInt(), loaded[40].yellow_shirts);
    undo();
    EXPECT_EQ(form().document().sectors(), loaded);

    // In a field the keys keep working on its text.
    press(form().Image1, Qt::Key_Escape, Qt::NoModifier);
    type_into(page().Edit4, "12");
    page().Edit4->selectAll();
    press(page().Edit4, Qt::Key_C);
    page().Edit5->selectAll();
    press(page().Edit5, Qt::Key_V);
    EXPECT_EQ(page().Edit5->text(), "12");
    EXPECT_EQ(form().document().sector(2), loaded[2]) << "no sector pasted";
}

TEST_F(map_history, ways_kept_in_agreement_and_made_to_agree) {
    // While this is checked, a way set on one sector is also set on the neighbour that faces it:
    // the way east of A1 is the way west of A2.
    action(form(), "KeepWaysInAgreement")->setChecked(true);
    pick_way_east("Road");
    EXPECT_EQ(form().document().sector(1).way_east, type_named("Road"));
    EXPECT_EQ(form().document().sector(2).way_west, type_named("Road"))
        << "the way back, in the same step";
    undo();
    EXPECT_EQ(form().document().sectors(), sectors_of(chosen_map()));
    // Off again, so that from here on only the command brings ways into agreement.
    action(form(), "KeepWaysInAgreement")->setChecked(false);

    // chosen_map() disagrees almost everywhere; the northern or western sector wins.
    const std::size_t pairs = disagreeing_pairs(form().document().sectors()).size();
    // A map of 16 by 16 has 240 pairs of neighbours side by side and 240 one above the other, 480
    // in all, so most of them disagree here.
    ASSERT_GT(pairs, 400u);
    EXPECT_EQ(form().Button7->toolTip().toStdString(),
              std::to_string(pairs) +
                  " pairs of ways disagree with the way back\n"
                  "Shortcut: Alt+Shift+S");
    // Queued before the trigger, since the question comes up while the command runs. Answer 0 lets
    // the northern or western sector win.
    ui().answer_choice(0);
    action(form(), "MakeWaysAgree")->trigger();
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::choice, std::to_string(pairs) +
                                                     " pairs of ways disagree on the map.\r"
                                                     "Whose way should both take?"}}));
    EXPECT_TRUE(disagreeing_pairs(form().document().sectors()).empty());
    EXPECT_EQ(form().document().sector(2).way_west, sectors_of(chosen_map())[1].way_east);
    // The step undone further up is gone too: pushing onto a QUndoStack deletes the commands that
    // could still be redone.
    EXPECT_EQ(sectors_history().count(), 1) << "one step";
    EXPECT_EQ(form().Button8->toolTip(), "Shortcut: Alt+Shift+A")
        << "nothing left to tell before saving but the key";
    undo();
    EXPECT_EQ(form().document().sectors(), sectors_of(chosen_map()));

    // Of the chosen sectors only, the neighbour winning.
    click_sector(1);
    shift_click(2);
    // Answer 1 takes the ways from outside the choice: A1 gets its way south from B1 (17), and A2
    // its way east from A3 (3).
    ui().answer_choice(1);
    action(form(), "MakeWaysAgree")->trigger();
    const sector_table& loaded = sectors_of(chosen_map());
    EXPECT_EQ(form().document().sector(1).way_south, loaded[17].way_north);
    EXPECT_EQ(form().document().sector(2).way_east, loaded[3].way_west);
    // Both sectors of this pair are chosen, so neither is an outside neighbour; it is only
    // required that they agree.
    EXPECT_EQ(form().document().sector(1).way_east, form().document().sector(2).way_west);
    EXPECT_EQ(disagreeing_pairs(form().document().sectors(), {1, 2}).size(), 0u);
    EXPECT_EQ(form().document().sector(17), loaded[17]) << "the neighbours keep their ways";
}

// The same action undoes steps of the basic data, so the helper is the same as for the map.
struct basic_history : basic_window {
    void undo() { action(form(), "UndoData")->trigger(); }
};

TEST_F(basic_history, a_mine_moved_on_the_map_and_a_loaded_executable_are_undone) {
    const auto exe = write_executable(dir, 1, true, "game.exe");
    type(page().Edit7, "555");
    // On this page a click on the map moves the mine, which makes it a step of its own after the
    // typed income.
    click_sector(40);  // C8
    EXPECT_EQ(mine_texts(), (std::vector<std::string>{"C8", "Pellin", "555"}));
    EXPECT_EQ(action(form(), "UndoData")->text(), "Undo Move mine 1 to C8");
    // The place goes back first and the typed 555 stays; the second undo then restores 1000.
    undo();
    EXPECT_EQ(mine_texts(), (std::vector<std::string>{"A1", "Pellin", "555"}));
    undo();
    EXPECT_EQ(mine_texts(), (std::vector<std::string>{"A1", "Pellin", "1000"}));
    EXPECT_FALSE(unsaved_state(form()).basic);

    ui().answer_open(exe);
    // Opening an executable is a single step: one undo brings back the values and the absence of a
    // file name together.
    click(form().Button1);
    ASSERT_EQ(form().document().file(data_side::basic), exe);
    ASSERT_TRUE(page().CheckBox1->isChecked());
    undo();
    EXPECT_EQ(form().document().file(data_side::basic), "");
    EXPECT_EQ(form().Edit1->text(), "No file opened...");
    EXPECT_FALSE(page().CheckBox1->isChecked());
    EXPECT_EQ(form().document().basic().mines[1].income, "1000");
}

TEST_F(basic_history, a_map_click_leaves_the_focus_in_the_field_and_pastes_stay_short) {
    // The field can only take the focus, which this test relies on, in an active window.
    QApplication::setActiveWindow(&form());
    page().Edit9->setFocus();
    page().Edit9->selectAll();
    // The first digit of a number that is finished after the map click. Had the click selected the
    // field's text, the "2" would replace the "1" instead of following it.
    QTest::keyClicks(page().Edit9, "1");
    click_sector(40);  // moves mine 1
    ASSERT_EQ(QApplication::focusWidget(), page().Edit9);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    EXPECT_EQ(page().Edit9->text(), "12");
    EXPECT_EQ(form().document().basic().enemy_groups[1].data[4], 12);

    QApplication::clipboard()->setText("98765");
    for (QLineEdit* edit : {page().Edit9, page().Edit14}) {
        // With everything selected the paste replaces the old text, so the three characters left
        // are the first three of "98765".
        edit->selectAll();
        edit->paste();
        EXPECT_EQ(edit->text(), "987");
    }
}

}  // namespace
