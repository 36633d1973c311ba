/*
 * Checks how the editor's combo boxes answer the arrow keys, typed text, the opened list and the
 * wheel, on the sector page and the basic page. The tests put values into the shared state, let
 * the form show them, then send key or wheel events and read back the box's text or
 * state.current_mine. What they share is that a box moves on from the value it shows, and from the
 * top of its list when its text names no item.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "editor/exe/basic_page.h"
#include "editor/map/sector_page.h"
#include "support/active_window.h"

namespace {

class combo_boxes : public active_window {
  protected:
    const sector_page_controls& page() { return form().sector_page; }

    // Shows sector A1 with these five type and way values on the sector page.
    void show_sector(std::uint8_t type, std::uint8_t north, std::uint8_t east, std::uint8_t south,
                     std::uint8_t west) {
        click_tab(form(), 1);
        sector_record& a1 = state.sectors[1];
        a1.sector_type = type;
        a1.way_north = north;
        a1.way_east = east;
        a1.way_south = south;
        a1.way_west = west;
        // The record is filled first, as this call brings its values into the boxes.
        additional2form(page());
    }
    static void press(QComboBox* box, Qt::Key key) {
        box->setFocus();
        QTest::keyClick(box, key);
    }
    // One notch of the wheel towards the user, over the box.
    static bool turn_wheel(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // An angle of -120 is one notch in Qt's units, negative for towards the user. The accepted
        // flag afterwards tells whether the turn was taken.
        QWheelEvent notch(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &notch);
        return notch.isAccepted();
    }
};

TEST_F(combo_boxes, down_after_the_value_shown_gives_the_next_item) {
    // 200 names no type: the box shows nothing and Down starts at the top of the list.
    show_sector(13, 1, 37, 200, 5);
    const struct {
        QComboBox* box;
        QString shown;
        QString after_down;
    } cases[] = {
        {page().ComboBox1, "Tropical", "Farmland"}, {page().ComboBox2, "Road", "Plains"},
        {page().ComboBox3, "Tunnel", "Shelter"},    {page().ComboBox4, "", "Urban"},
        {page().ComboBox5, "Forest", "Swamp"},
    };
    for (const auto& c : cases) {
        // The start must be right, or the item after it would prove nothing.
        ASSERT_EQ(c.box->currentText(), c.shown);
        press(c.box, Qt::Key_Down);
        EXPECT_EQ(c.box->currentText(), c.after_down) << c.shown.toStdString();
    }
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(combo_boxes, a_typed_name_is_where_the_arrows_start) {
    show_sector(0, 0, 0, 0, 0);
    QComboBox* box = page().ComboBox1;
    box->setFocus();
    // Lower case still finds "Tropical", so Up gives the item before it. "Trop" below is only the
    // beginning of a name and counts as no item.
    type_into(box->lineEdit(), "tropical");
    press(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "Foreign Country");
    type_into(box->lineEdit(), "Trop");
    press(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "Urban") << "a text that names no item starts at the top";
}

TEST_F(combo_boxes, mine_and_town_boxes_follow_the_shown_mine) {
    // Set before mine 2 is chosen, so that choosing it has to bring "Querel" into the town box.
    state.mines[2].town = 7;  // Querel
    QComboBox* mines = form().basic.ComboBox6;
    press(mines, Qt::Key_Down);  // the user's own choice: mine 2 is shown
    EXPECT_EQ(state.current_mine, 2);
    EXPECT_EQ(mines->currentText(), "Mine 2");
    QComboBox* towns = form().basic.ComboBox7;
    ASSERT_EQ(towns->currentText(), "Querel");
    press(towns, Qt::Key_Down);
    EXPECT_EQ(towns->currentText(), "Wyck");

    // Leaving the page refused puts the shown mine's name back; Down goes on from there.
    type_into(form().basic.Edit8, "Q5");
    mines->setFocus();
    type_into(mines->lineEdit(), "Mine 9");
    click_tab(form(), 2);
    ASSERT_EQ(mines->currentText(), "Mine 2");
    // Drops what the refusal logged, and "B2" then makes the sector valid, so the empty log at the
    // end speaks for the last key press alone.
    ui().clear_log();
    type_into(form().basic.Edit8, "B2");
    press(mines, Qt::Key_Down);
    EXPECT_EQ(state.current_mine, 3);
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(combo_boxes, the_opened_list_highlights_the_value_shown_or_starts_at_the_top) {
    show_sector(30, 38, 0, 0, 0);
    for (QComboBox* box : {page().ComboBox1, page().ComboBox2}) {
        box->showPopup();
        EXPECT_EQ(box->view()->currentIndex().row(), box->findText(box->currentText()));
        box->hidePopup();
    }
    QComboBox* box = page().ComboBox2;
    // 255 names no way: the text is empty and the list has no current row, so its scroll position
    // is checked through the item near its top left corner.
    state.sectors[1].way_north = 255;
    additional2form(page());
    box->showPopup();
    EXPECT_FALSE(box->view()->currentIndex().isValid());
    EXPECT_EQ(box->view()->indexAt(QPoint(5, 5)).row(), 0) << "the list shows its top";
    box->hidePopup();
    EXPECT_EQ(box->currentText(), "");
}

TEST_F(combo_boxes, the_wheel_changes_only_what_has_the_keyboard_focus) {
    show_sector(0, 2, 0, 0, 0);
    QComboBox* north = page().ComboBox2;
    // The focus is on another field, so a wheel turn over the box or over Edit5 must leave both
    // values alone.
    page().Edit4->setFocus();
    EXPECT_FALSE(turn_wheel(north)) << "the wheel goes on to the page";
    EXPECT_FALSE(turn_wheel(page().Edit5));
    EXPECT_EQ(north->currentText(), "Plains");
    EXPECT_EQ(page().Edit5->text(), "0");

    click_tab(form(), 0);
    QComboBox* mines = form().basic.ComboBox6;
    form().basic.Edit7->setFocus();
    turn_wheel(mines);
    EXPECT_EQ(mines->currentText(), "Mine 1");
    EXPECT_EQ(state.current_mine, 1);

    // With the focus, the wheel moves on from the value shown, as the arrows do.
    mines->setFocus();
    turn_wheel(mines);
    EXPECT_EQ(state.current_mine, 2);
    click_tab(form(), 1);
    north->setFocus();
    turn_wheel(north);
    EXPECT_EQ(north->currentText(), "Desert");
    EXPECT_TRUE(ui().log().empty());
}

}  // namespace
