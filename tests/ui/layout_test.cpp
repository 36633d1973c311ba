/*
 * Checks the main window against fixed expectations: its size and caption, the rectangles and
 * texts of its controls, its links and the label that follows the pointer. Each test gets its own
 * temporary folder and a window that SetUp builds on it, and reaches the controls through form().
 * The link test reads what was opened from the log of the window's ui object; the hover test sends
 * mouse moves straight to the widgets and then looks at the label.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "support/program_files.h"
#include "support/test_window.h"
#include "ui/links.h"
#include "ui/map_view.h"

namespace {

struct layout_window : testing::Test {
    temp_dir dir;
    // Declared after dir, so it is destroyed before the folder object; null until SetUp has run,
    // and form() must not be called earlier.
    std::unique_ptr<test_window> window;
    TForm1& form() { return *window->form; }
    void SetUp() override {
        // The program files must lie in the folder before the window is built on its prefix.
        write_minimal_program_files(dir);
        window = std::make_unique<test_window>(dir.prefix());
    }
};

TEST_F(layout_window, stands_at_its_fixed_size_with_its_caption) {
    EXPECT_EQ(form().windowTitle(), "HMK Strategic Map Editor 1.1b");
    EXPECT_EQ(form().size(), QSize(840, 611));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form().minimumSize(), form().maximumSize());
}

TEST_F(layout_window, places_the_controls_where_the_design_puts_them) {
    // Rectangles are x, y, width and height within the control's parent, not always the window:
    // Button9 at {8, 24} would otherwise lie on top of Image1, which spans x 8 to 480.
    const struct {
        QWidget* control;
        QRect expected;
    } cases[] = {
        {form().Image1, {8, 8, 473, 405}},
        {form().Image2, {8, 8, 471, 21}},
        {form().Image3, {8, 8, 24, 404}},
        {form().Memo2, {8, 424, 473, 129}},
        {form().PageControl1, {504, 8, 329, 345}},
        {form().GroupBox1, {504, 360, 329, 241}},
        {form().Button12, {408, 568, 75, 25}},
        {form().Button9, {8, 24, 75, 25}},
        {form().Button13, {88, 24, 75, 25}},
        {form().Button10, {192, 24, 57, 25}},
        {form().Button11, {256, 24, 65, 25}},
        {form().Edit1, {8, 80, 313, 21}},
        {form().Edit2, {8, 104, 313, 21}},
        {form().Edit3, {8, 184, 313, 21}},
        {form().Button4, {248, 128, 75, 25}},
        {form().Button8, {248, 208, 75, 25}},
        {form().basic.ListBox1, {8, 16, 161, 145}},
        {form().basic.Edit14, {256, 136, 41, 21}},
        {form().basic.Edit7, {192, 64, 105, 21}},
        {form().sector_page.GroupBox2, {0, 8, 321, 305}},
        {form().sector_page.ComboBox5, {160, 144, 145, 21}},
        {form().sector_page.Edit6, {160, 256, 121, 21}},
        {form().Memo1, {0, 8, 321, 305}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->geometry(), c.expected) << c.control->metaObject()->className();
    }
}

TEST_F(layout_window, shows_the_design_texts) {
    EXPECT_EQ(form().PageControl1->tabText(0), "Basic Settings");
    EXPECT_EQ(form().PageControl1->tabText(1), "Additional Settings");
    EXPECT_EQ(form().PageControl1->tabText(2), "Information");
    EXPECT_EQ(form().PageControl1->currentIndex(), 0);
    EXPECT_EQ(form().Edit2->text(), "No version information avaiable...");
    EXPECT_EQ(form().Edit3->text(), "No file opened...");
    EXPECT_TRUE(form().Edit1->isReadOnly());
    EXPECT_EQ(form().basic.CheckBox1->text(), "Enable additional settings");
    EXPECT_EQ(form().basic.Edit9->maxLength(), 3);
    EXPECT_EQ(form().sector_page.GroupBox2->title(), "Sector: ");
    EXPECT_EQ(form().sector_page.ComboBox3->count(), 39);
    // Items count from 0, so 38 is the last of the 39.
    EXPECT_EQ(form().sector_page.ComboBox3->itemText(38), "Shelter");
    EXPECT_EQ(form().basic.ComboBox6->itemText(5), "Mine 6");
    EXPECT_EQ(form().Label16->text(), QString(79, u'_'));
}

TEST_F(layout_window, information_page_holds_its_eighteen_lines) {
    fill_information_page(form());
    // The map data overlay's lines follow them (tested beside the overlay).
    const QStringList lines = form().Memo1->toPlainText().split(u'\n');
    // Ends the test on a shorter text, since the checks below index up to lines[17].
    ASSERT_GE(lines.size(), 18);
    EXPECT_EQ(lines[0], "Harrowmark Strategic Map Editor");
    EXPECT_EQ(lines[1], QString(38, u'-'));
    EXPECT_EQ(lines[5].left(16), "Author:         ");
    EXPECT_TRUE(lines[6].startsWith(QString(16, u' ') + "("));
    EXPECT_EQ(lines[13], "v.0.95 german beta");
    EXPECT_EQ(lines[17], "For more information please refer to readme.htm");
}

TEST_F(layout_window, links_open_their_targets_with_the_desktop) {
    state.program_dir = dir.prefix();
    QTest::mouseClick(form().Button12, Qt::LeftButton);
    QTest::mouseClick(form().Label13, Qt::LeftButton);
    QTest::mouseClick(form().Label15, Qt::LeftButton);
    const auto& log = window->ui->log();
    // Ends the test unless each of the three clicks left one entry, as log[2] is read below.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, dir.prefix() + "|readme.htm");
    // rfind from position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(log[1].text.rfind("mailto:", 0), 0u);
    EXPECT_NE(log[1].text.find("?subject=HMKTLX"), std::string::npos);
    EXPECT_EQ(log[2].text.rfind("https://", 0), 0u);
}

// The point is in the widget's own coordinates. sendEvent returns after the widget has handled the
// move, so the label can be checked at once, and the real pointer stays where it is.
void move_pointer(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(layout_window, hover_label_names_the_sector_and_hides_on_the_strips_only) {
    // isVisible() is false for a child of a hidden window, so the label checks need the form
    // shown.
    form().show();
    move_pointer(form().Image1, {100, 100});
    ASSERT_TRUE(form().Label26->isVisible());
    EXPECT_EQ(form().Label26->text(), "D3");
    // The label stands 20 to the right of and below the point given to move_pointer, (100, 100).
    EXPECT_EQ(form().Label26->pos(), QPoint(120, 120));
    move_pointer(form().Button1, {5, 5});
    EXPECT_TRUE(form().Label26->isVisible()) << "a button leaves the label as it is";
    move_pointer(form().Image3, {5, 100});
    EXPECT_FALSE(form().Label26->isVisible());
    // Brings the label back first; it is still hidden from the strip, and the last check would
    // otherwise pass without the edge doing anything. Image1 is 473 wide, so x 470 is still inside
    // it.
    move_pointer(form().Image1, {100, 100});
    move_pointer(form().Image1, {470, 100});
    EXPECT_FALSE(form().Label26->isVisible()) << "near the right edge the label hides";
}

}  // namespace
