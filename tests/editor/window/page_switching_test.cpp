/*
 * Drives the editor window through its tabs and its map, checking when a page may be left and what
 * a click stores. A test types into a page's widgets, clicks a tab or a map sector, then reads
 * back the widgets, the document and the log of the scripted interaction. Message checks compare
 * the whole list, so a test that expects a second message clears the log first. The derived
 * fixture repeats this with the window shown and active, which the keyboard focus checks need.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "editor/form/map_view.h"
#include "editor/state/edit_mode.h"
#include "lib/text/messages.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

// The centre of a sector in Image1's client coordinates, by row and column.
QPoint centre_of(int row, int column) {
    // Rows and columns count from 1 and a row holds 16 sectors: B5 is row 2, column 5, so (2 - 1)
    // * 16 + 5 = 21.
    return centre_of_sector((row - 1) * 16 + column);
}

class page_switching : public ::testing::Test {
  protected:
    // The program files are in place before init() runs on the window. A failed init() is fatal
    // here, so the test body is skipped. The log is cleared last, leaving each test with only the
    // messages it causes itself.
    void SetUp() override {
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        window = std::make_unique<test_window>(dir.prefix());
        ASSERT_TRUE(form().init());
        ui().clear_log();
    }
    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }

    // The leading :: is needed: inside the class the member's name hides the free function, and
    // the call with two arguments would not compile.
    void click_tab(int page) { ::click_tab(form(), page); }
    void click_map(QPoint at) { ::click_map(form(), at); }
    // The split keeps empty parts, so a blank line between paragraphs comes back as an empty
    // string.
    std::vector<std::string> memo2_lines() {
        const QStringList lines = form().Memo2->toPlainText().split('\n');
        std::vector<std::string> result;
        for (const QString& line : lines) {
            result.push_back(line.toStdString());
        }
        return result;
    }
    // The tab widget and the document each hold the page, under the same numbers. A refused change
    // has to leave both as they were, so both are checked.
    void expect_on_page(int index) {
        EXPECT_EQ(form().PageControl1->currentIndex(), index);
        EXPECT_EQ(form().document().edit_mode(), index);
    }
    // Exactly one message: a second one in the log makes the comparison fail too.
    std::vector<std::string> invalid_value() { return {input_message_text(1)}; }

    // Declared before the window, so it is built first and destroyed after it.
    temp_dir dir;
    std::unique_ptr<test_window> window;
};

TEST_F(page_switching, start_up_leaves_the_basic_page_set_up) {
    expect_on_page(basic_settings_page);
    EXPECT_EQ(form().basic.ComboBox6->currentText(), "Mine 1");
    EXPECT_EQ(form().Image1->cursor().shape(), Qt::ArrowCursor);
    const std::string enemies =
        "Select one of the sectors from the listbox to edit the enemy settings for this sector.";
    EXPECT_EQ(memo2_lines(),
              (std::vector<std::string>{
                  enemies, "",
                  "Select one of the mines from the drop-down menu to edit the mine settings.",
                  "You can choose a new sector for the mine by clicking on the map.", "",
                  "Refer to readme for further details."}));
}

TEST_F(page_switching, an_invalid_basic_page_cannot_be_left_and_keeps_what_was_typed) {
    // Only the shown text changes here. Once the page change has been refused the box reads "Mine
    // 1" again, while Edit9 keeps its 300.
    form().basic.ComboBox6->setEditText("Mine 9");
    type_into(form().basic.Edit9, "300");
    for (const int target : {additional_settings_page, information_page}) {
        ui().clear_log();
        click_tab(target);
        EXPECT_EQ(ui().messages(), invalid_value());
        expect_on_page(basic_settings_page);
        EXPECT_EQ(form().basic.Edit9->text(), "300");
        EXPECT_EQ(form().basic.ComboBox6->currentText(), "Mine 1");
    }
}

TEST_F(page_switching, an_invalid_sector_page_refuses_both_the_page_and_the_map_click) {
    click_tab(additional_settings_page);
    ASSERT_EQ(form().document().edit_mode(), additional_settings_page);
    EXPECT_EQ(form().Image1->cursor().shape(), Qt::PointingHandCursor);
    type_into(form().sector_page.Edit4, "300");

    click_tab(information_page);
    EXPECT_EQ(ui().messages(), invalid_value());
    expect_on_page(additional_settings_page);

    ui().clear_log();
    // Reset so that the 1 expected below can only come from the map click, not from the refused
    // tab before it.
    form().document().context().last_error = 0;
    click_map(centre_of(3, 3));
    EXPECT_EQ(ui().messages(), invalid_value());
    EXPECT_EQ(form().document().context().last_error, 1);
    // The click was on sector (3 - 1) * 16 + 3 = 35, yet sector 1 stays current.
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(form().sector_page.Edit4->text(), "300");

    ui().clear_log();
    click_tab(basic_settings_page);
    EXPECT_EQ(ui().messages(), invalid_value());
    expect_on_page(additional_settings_page);
}

TEST_F(page_switching, information_is_entered_and_left_freely) {
    type_into(form().basic.Edit9, "50");
    click_tab(information_page);
    expect_on_page(information_page);
    EXPECT_TRUE(form().Memo2->toPlainText().isEmpty());
    EXPECT_EQ(form().Image1->cursor().shape(), Qt::ArrowCursor);

    // What is typed on a page stays there while another is shown; from Information nothing
    // is checked, even a page holding an invalid value.
    form().basic.Edit9->setText("300");
    click_tab(additional_settings_page);
    expect_on_page(additional_settings_page);
    click_tab(information_page);
    click_tab(basic_settings_page);
    expect_on_page(basic_settings_page);
    EXPECT_EQ(form().basic.Edit9->text(), "300");
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(page_switching, a_map_click_on_the_basic_page_moves_the_current_mine) {
    click_map(centre_of(10, 9));
    // The row gives the letter and the column the number: row 10 is J, so the field reads "J9".
    EXPECT_EQ(form().basic.Edit8->text(), "J9");
    EXPECT_EQ(form().document().basic().mines[1].column, 9);
    EXPECT_EQ(form().document().basic().mines[1].row, 10);
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(page_switching, a_map_click_on_the_sector_page_stores_then_shows) {
    click_tab(additional_settings_page);
    type_into(form().sector_page.Edit4, "7");
    click_map(centre_of(2, 5));  // B5
    EXPECT_EQ(form().document().current_sector(), 16 + 5);
    // The 7 belongs to sector 1, which was current when it was typed. It has to be stored before
    // sector 21 becomes current, or it would land in the wrong sector; Edit4 then shows sector
    // 21's own 0.
    EXPECT_EQ(form().document().sector(1).yellow_shirts, 7);
    EXPECT_TRUE(form().sector_page.GroupBox2->title().endsWith("B5"));
    EXPECT_EQ(form().sector_page.Edit4->text(), "0");
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(page_switching, clicks_on_the_strips_and_on_information_change_nothing) {
    // Points as x, y that hit no sector: three with a small x, three with a small y, and one in
    // the corner where both are small.
    const QPoint strips_and_bands[] = {{10, 100}, {24, 100}, {27, 100}, {100, 5},
                                       {100, 21}, {100, 23}, {5, 5}};
    for (const int target : {basic_settings_page, additional_settings_page}) {
        click_tab(target);
        const QString sector_before = form().sector_page.GroupBox2->title();
        const QString edit8_before = form().basic.Edit8->text();
        for (const QPoint at : strips_and_bands) {
            click_map(at);
        }
        EXPECT_EQ(form().document().current_sector(), 1);
        EXPECT_EQ(form().sector_page.GroupBox2->title(), sector_before);
        EXPECT_EQ(form().basic.Edit8->text(), edit8_before);
    }
    const QString edit8_before = form().basic.Edit8->text();
    click_tab(information_page);
    // The same click moves the mine to J9 on the basic page; here it has no effect.
    click_map(centre_of(10, 9));
    EXPECT_EQ(form().basic.Edit8->text(), edit8_before);
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_TRUE(ui().log().empty());
}

// After "You entered an invalid value." the first wrong field of the page shown has the
// keyboard focus and its whole text selected.
class invalid_field_focus : public page_switching {
  protected:
    // The base set-up comes first because form() needs the window it makes.
    // QApplication::focusWidget() reports a widget only while its window is active, hence the
    // wait.
    void SetUp() override {
        page_switching::SetUp();
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    // For a combo box the focus is compared with the box itself, but the text and selection are
    // read from its line edit. That pointer is null for a box that is not editable, so the
    // assertion stops the helper before it is used.
    void expect_pointed_out(QWidget* field, const QString& text) {
        EXPECT_EQ(QApplication::focusWidget(), field)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        auto* box = qobject_cast<QComboBox*>(field);
        const QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), text);
        EXPECT_EQ(edit->selectedText(), text);
    }
};

TEST_F(invalid_field_focus, leaving_the_basic_page_points_out_the_first_wrong_field) {
    auto& basic = form().basic;
    type_into(basic.Edit12, "300");
    type_into(basic.ComboBox7, "Nowhere");
    click_tab(additional_settings_page);
    ASSERT_EQ(ui().messages(), invalid_value());
    expect_pointed_out(basic.Edit12, "300");

    // With Edit12 valid again, the next refusal has to move on to ComboBox7, which still holds its
    // wrong text.
    type_into(basic.Edit12, "30");
    ui().clear_log();
    click_tab(information_page);
    ASSERT_EQ(ui().messages(), invalid_value());
    expect_pointed_out(basic.ComboBox7, "Nowhere");
}

TEST_F(invalid_field_focus, a_refused_change_of_mine_points_out_the_wrong_mine_value) {
    auto& basic = form().basic;
    // One more than the largest signed 32-bit integer, 2147483647.
    type_into(basic.Edit7, "2147483648");
    basic.ComboBox6->setFocus();
    type_into(basic.ComboBox6, "mine 3");
    ASSERT_EQ(ui().messages(), std::vector<std::string>{input_message_text(3)});
    expect_pointed_out(basic.Edit7, "2147483648");
}

TEST_F(invalid_field_focus, the_sector_page_points_out_its_wrong_field_on_a_click_and_a_leave) {
    click_tab(additional_settings_page);
    const auto& page = form().sector_page;
    // Edit5 is filled first, yet ComboBox3 is pointed out first: the page's own order decides, not
    // the order of typing.
    type_into(page.Edit5, "300");
    type_into(page.ComboBox3, "Nowhere");
    click_map(centre_of(3, 3));
    ASSERT_EQ(ui().messages(), invalid_value());
    expect_pointed_out(page.ComboBox3, "Nowhere");

    type_into(page.ComboBox3, "road");
    ui().clear_log();
    click_tab(basic_settings_page);
    ASSERT_EQ(ui().messages(), invalid_value());
    expect_pointed_out(page.Edit5, "300");
}
}  // namespace
