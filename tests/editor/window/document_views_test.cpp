// The window as a view of the document: what the user saw break while every page, the undo
// history and the way rules wrote one global state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <filesystem>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/map/map_commands.h"
#include "editor/window/unsaved_edits.h"
#include "lib/exe/builds.h"
#include "lib/io/file_exists.h"
#include "lib/map/sector_edits.h"
#include "lib/map/sector_types.h"
#include "support/basic_window.h"
#include "support/map_fixture.h"
#include "support/sector_window.h"

namespace {

void trigger(TForm1& form, const char* name) {
    auto* action = form.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    QApplication::processEvents();
}

void drag(TForm1& form, int from, int to) {
    QTest::mousePress(form.Image1, Qt::LeftButton, {}, centre_of_sector(from));
    QMouseEvent move(QEvent::MouseMove, centre_of_sector(to),
                     form.Image1->mapToGlobal(centre_of_sector(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.Image1, &move);
    QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, centre_of_sector(to));
    QApplication::processEvents();
}

using basic_views = basic_window;

// Build 1 opened, a file one byte longer refused, build 2 opened: Ctrl+Z brings build 1 back,
// shown as it was, and the editor goes on.
TEST_F(basic_views, an_undo_after_a_refused_open_shows_the_build_before) {
    const std::string first = write_executable(dir, 1, false, "one.exe");
    const std::string second = write_executable(dir, 2, true, "two.exe");
    std::vector<std::uint8_t> longer = read_file(first);
    longer.push_back(0);
    const std::string refused = dir.write("longer.exe", longer);
    for (const std::string& path : {first, refused, second}) {
        form().OpenDialog1.file_name = path;
        form().run([this] { open_basic(form().parts()); });
    }
    const editor_document& document = form().document();
    ASSERT_EQ(document.build(), 2);

    trigger(form(), "UndoData");
    EXPECT_EQ(document.build(), 1);
    EXPECT_EQ(document.file(data_side::basic), first);
    EXPECT_EQ(form().Edit1->text().toStdString(), first);
    EXPECT_EQ(form().Edit2->text().toStdString(), known_build_of(1).label);
    EXPECT_EQ(enemy_texts().front(), std::to_string(executable_group_byte(1, 4)));
    EXPECT_EQ(form().windowTitle().contains("[*]"), false) << "the data is what one.exe holds";
}

using sector_views = sector_window;

// "Keep ways in agreement" on, C10 and C11 chosen by a drag, Road typed into the east way:
// the page shows the way back it set on C11, and the next click stores nothing stale.
TEST_F(sector_views, a_way_kept_in_agreement_shows_on_the_page_and_stays) {
    trigger(form(), "KeepWaysInAgreement");
    const int c10 = 42;
    const int c11 = 43;
    drag(form(), c10, c11);
    ASSERT_EQ(form().document().current_sector(), c11);
    page().ComboBox3->lineEdit()->setFocus();
    type_into(page().ComboBox3, "Road");
    QTest::keyClick(page().ComboBox3->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(page().ComboBox5->currentText(), "Road") << "C11's way back west, from C10";

    click_sector(100);
    const editor_document& document = form().document();
    EXPECT_EQ(document.sector(c10).way_east, type_named("Road"));
    EXPECT_EQ(document.sector(c11).way_west, type_named("Road"));
    const QUndoStack& history = *document.stack(data_side::additional);
    for (int step = 0; step < history.count(); ++step) {
        EXPECT_FALSE(history.text(step).startsWith("Change ")) << "a click stores no stale field";
    }
}

// A drag let go off the map picks no sector: the sector shown before it is not taken along
// with the rectangle the drag had reached.
TEST_F(sector_views, a_drag_let_go_off_the_map_chooses_nothing) {
    click_sector(18);
    QTest::mousePress(form().Image1, Qt::LeftButton, {}, centre_of_sector(140));
    QMouseEvent move(QEvent::MouseMove, centre_of_sector(157),
                     form().Image1->mapToGlobal(centre_of_sector(157)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form().Image1, &move);
    ASSERT_FALSE(form().document().selection().empty());
    QTest::mouseRelease(form().Image1, Qt::LeftButton, {}, QPoint(600, 100));
    EXPECT_TRUE(form().document().selection().empty());
    EXPECT_EQ(form().document().targets(), std::vector<int>{18});
}

TEST_F(sector_views, a_load_lets_the_chosen_sectors_go) {
    drag(form(), 1, 18);
    ASSERT_FALSE(form().document().selection().empty());
    form().run([this] { open_adefaults(form().parts(), started_by::user); });
    EXPECT_TRUE(form().document().selection().empty());
    type_into(page().Edit4, "9");
    EXPECT_EQ(form().document().sector(1).yellow_shirts, 9);
    EXPECT_NE(form().document().sector(18).yellow_shirts, 9);
}

// What the user typed stays as typed when the box loses the focus, also after Escape closed
// the offered list; the value is stored all the same.
TEST_F(sector_views, a_name_typed_into_a_box_stays_as_typed) {
    form().show();
    QComboBox* type_box = page().ComboBox1;
    type_box->lineEdit()->setFocus();
    type_into(type_box, "urban");
    QTest::keyClick(type_box->lineEdit(), Qt::Key_Escape);
    page().Edit4->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(type_box->currentText(), "urban");
    EXPECT_EQ(form().document().sector(1).sector_type, type_named("Urban"));
}

TEST_F(sector_views, undoing_an_open_back_to_what_a_file_holds_shows_nothing_unsaved) {
    const std::string first = dir.write("first.bin", chosen_map(3));
    const std::string second = dir.write("second.bin", chosen_map(5));
    for (const std::string& path : {first, second}) {
        form().OpenDialog1.file_name = path;
        form().run([this] { open_additional(form().parts()); });
    }
    trigger(form(), "UndoData");
    EXPECT_EQ(form().document().file(data_side::additional), first);
    EXPECT_FALSE(form().windowTitle().contains("[*]"));
    EXPECT_FALSE(form().isWindowModified());
}

// tlx_add.dat exists but cannot be read: the fields keep the texts they were built with, which
// are nothing the user typed, so closing asks nothing and writes the session file.
TEST(document_views_start_up, a_default_file_that_cannot_be_read_leaves_nothing_unsaved) {
    temp_dir dir;
    write_minimal_program_files(dir);
    std::filesystem::remove(dir.path("tlx_add.dat"));
    std::filesystem::create_directory(dir.path("tlx_add.dat"));
    test_window window(dir.prefix());
    ASSERT_TRUE(window.form->init());
    window.ui->clear_log();
    EXPECT_TRUE(may_close(*window.form));
    EXPECT_EQ(window.ui->log(), std::vector<scripted_interaction::entry>{});
    window.form->close();
    EXPECT_TRUE(file_exists(dir.path("hmktlx.ini")));
}

}  // namespace
