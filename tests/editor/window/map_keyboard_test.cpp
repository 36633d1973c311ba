#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>

#include "editor/form/map_view.h"
#include "editor/state/edit_mode.h"
#include "lib/text/messages.h"
#include "support/active_window.h"

namespace {

class map_keyboard : public active_window {
  protected:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    void press_shift(Qt::Key key) { press(key, Qt::ShiftModifier); }
    std::set<int> chosen() { return form().document().selection(); }
    // Tab from the "Readme" button until the map has the focus; false when it never comes.
    bool tab_to_map() {
        form().Button12->setFocus(Qt::TabFocusReason);
        for (int presses = 0; presses < 100; ++presses) {
            if (QApplication::focusWidget() == form().Image1) {
                return true;
            }
            press(Qt::Key_Tab);
        }
        return false;
    }
    QImage map_shown() { return form().Image1->grab().toImage(); }
};

TEST_F(map_keyboard, tab_reaches_the_map_and_its_focus_shows) {
    form().Button12->setFocus();
    const QImage without_focus = map_shown();
    ASSERT_TRUE(tab_to_map());
    const QImage with_focus = map_shown();
    EXPECT_NE(with_focus, without_focus) << "the focus is drawn on the map";
    // The frame stands around mine 1's sector, A1, and nowhere else.
    const QRect a1(28, 24, 28, 24);
    for (int y = 0; y < with_focus.height(); ++y) {
        for (int x = 0; x < with_focus.width(); ++x) {
            if (with_focus.pixel(x, y) != without_focus.pixel(x, y)) {
                ASSERT_TRUE(a1.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
            }
        }
    }
    form().Button12->setFocus();
    EXPECT_EQ(map_shown(), without_focus);
    // A click leaves the keyboard focus where it was, and the map as it was.
    click_sector(form(), 100);
    EXPECT_EQ(QApplication::focusWidget(), form().Button12);
    EXPECT_EQ(map_shown(), without_focus);
}

TEST_F(map_keyboard, arrows_on_the_sector_page_move_as_clicks_with_the_store_and_check) {
    click_tab(form(), additional_settings_page);
    const auto& page = form().sector_page;
    type_into(page.Edit4, "7");
    ASSERT_TRUE(tab_to_map());
    press(Qt::Key_Right);  // A2, A1 stored
    EXPECT_EQ(form().document().current_sector(), 2);
    EXPECT_EQ(form().document().sector(1).yellow_shirts, 7);
    press(Qt::Key_Down);  // B2
    EXPECT_EQ(form().document().current_sector(), 18);
    EXPECT_EQ(page.GroupBox2->title(), "Sector: B2");
    press(Qt::Key_Left);
    press(Qt::Key_Left);  // the edge of the map: A1's row has no west
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_TRUE(ui().log().empty());

    type_into(page.Edit6, "300");
    form().Image1->setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message_text(1)});
    EXPECT_EQ(form().document().context().last_error, 1);
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(QApplication::focusWidget(), page.Edit6) << "the wrong field is pointed out";
}

TEST_F(map_keyboard, arrows_on_the_basic_page_move_the_label_and_enter_moves_the_mine) {
    ASSERT_TRUE(tab_to_map());
    ASSERT_TRUE(form().Label26->isVisible());
    EXPECT_EQ(form().Label26->text(), "A1");
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(form().Label26->text(), "B3");
    EXPECT_EQ(form().document().basic().mines[1].column, 1) << "no mine moves before Enter";
    EXPECT_EQ(form().basic.Edit8->text(), "A1");
    press(Qt::Key_Return);
    EXPECT_EQ(form().basic.Edit8->text(), "B3");
    EXPECT_EQ(form().document().basic().mines[1].column, 3);
    EXPECT_EQ(form().document().basic().mines[1].row, 2);
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    EXPECT_EQ(form().basic.Edit8->text(), "A3");
    EXPECT_TRUE(ui().log().empty());
    press(Qt::Key_Tab);
    EXPECT_FALSE(form().Label26->isVisible()) << "the label the keys placed leaves with them";
}

TEST_F(map_keyboard, on_the_information_page_the_keys_do_nothing) {
    click_tab(form(), information_page);
    ASSERT_TRUE(tab_to_map());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
        press(key);
    }
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(form().basic.Edit8->text(), "A1");
    EXPECT_TRUE(ui().log().empty());
}

// Shift and the arrows grow and shrink the rectangle from the current sector, which stays
// current; a plain arrow moves on and lets the chosen sectors go, as a plain click does.
TEST_F(map_keyboard, shift_and_the_arrows_choose_the_rectangle_from_the_current_sector) {
    click_tab(form(), additional_settings_page);
    click_sector(form(), 18);  // B2
    ASSERT_TRUE(tab_to_map());
    press_shift(Qt::Key_Right);
    press_shift(Qt::Key_Right);
    press_shift(Qt::Key_Down);
    EXPECT_EQ(chosen(), (std::set<int>{18, 19, 20, 34, 35, 36}));  // B2..C4
    EXPECT_EQ(form().document().current_sector(), 18);
    press_shift(Qt::Key_Left);
    press_shift(Qt::Key_Left);
    EXPECT_EQ(chosen(), (std::set<int>{18, 34}));
    press_shift(Qt::Key_Up);
    EXPECT_EQ(chosen(), std::set<int>{}) << "back to the current sector alone";
    press_shift(Qt::Key_Up);
    press_shift(Qt::Key_Left);
    EXPECT_EQ(chosen(), (std::set<int>{1, 2, 17, 18}));  // A1..B2: past the current sector
    press_shift(Qt::Key_Up);
    press_shift(Qt::Key_Left);
    EXPECT_EQ(chosen(), (std::set<int>{1, 2, 17, 18})) << "the map's edge stops the corner";

    // Shift+click sets the far corner too; the keys go on from it.
    QTest::mouseClick(form().Image1, Qt::LeftButton, Qt::ShiftModifier, centre_of_sector(52));
    EXPECT_EQ(chosen(), (std::set<int>{18, 19, 20, 34, 35, 36, 50, 51, 52}));  // B2..D4
    press_shift(Qt::Key_Right);
    EXPECT_EQ(chosen().size(), 12u);
    EXPECT_TRUE(chosen().count(53)) << "D5";

    press(Qt::Key_Right);
    EXPECT_EQ(form().document().current_sector(), 19);
    EXPECT_TRUE(chosen().empty());
    EXPECT_TRUE(ui().log().empty());
}

// F6 takes the keys to the map from any field of the page, also from a box whose offered names
// are open; the frame shows and the arrows act at once. On "Information" the map takes no keys.
TEST_F(map_keyboard, f6_brings_the_keys_to_the_map_from_anywhere_on_the_page) {
    click_tab(form(), additional_settings_page);
    const auto& page = form().sector_page;
    const QImage without_focus = map_shown();
    int expected = 1;
    for (QWidget* field : {static_cast<QWidget*>(page.ComboBox3), static_cast<QWidget*>(page.Edit6),
                           static_cast<QWidget*>(form().Button7)}) {
        field->setFocus();
        if (field == page.ComboBox3) {
            type_into(page.ComboBox3, "road");  // a name: stored as typed, its list open
            ASSERT_TRUE(page.ComboBox3->completer()->popup()->isVisible());
        }
        press(Qt::Key_F6);
        ASSERT_EQ(QApplication::focusWidget(), form().Image1) << field->objectName().toStdString();
        EXPECT_NE(map_shown(), without_focus) << "the frame shows";
        press(Qt::Key_Down);
        expected += 16;
        EXPECT_EQ(form().document().current_sector(), expected);
    }
    EXPECT_EQ(page.ComboBox3->completer()->popup()->isVisible(), false);
    EXPECT_TRUE(ui().log().empty());

    click_tab(form(), information_page);
    form().Button12->setFocus();
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), form().Button12);
}

}  // namespace
