#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWheelEvent>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "editor/document/basic_operations.h"
#include "editor/document/sector_operations.h"
#include "editor/exe/basic_page.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_page.h"
#include "lib/map/sector_types.h"
#include "support/active_window.h"

namespace {

class combo_boxes : public active_window {
  protected:
    const sector_page_controls& page() { return form().sector_page; }

    // Shows sector A1 with these five type and way values on the sector page.
    void show_sector(std::uint8_t type, std::uint8_t north, std::uint8_t east, std::uint8_t south,
                     std::uint8_t west) {
        click_tab(form(), 1);
        sector_record a1 = form().document().sector(1);
        a1.sector_type = type;
        a1.way_north = north;
        a1.way_east = east;
        a1.way_south = south;
        a1.way_west = west;
        store_sector_record(form().document(), 1, a1);
        additional2form(page(), form().document());
    }
    static void press(QComboBox* box, Qt::Key key) {
        box->setFocus();
        QTest::keyClick(box, key);
    }
    // One notch of the wheel towards the user, over the box.
    static bool turn_wheel(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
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
    // The list of offered names closed first: while it is open the arrows move in it.
    type_into(box->lineEdit(), "tropical");
    press(box, Qt::Key_Escape);
    press(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "Foreign Country");
    type_into(box->lineEdit(), "Trop");
    press(box, Qt::Key_Escape);
    press(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "Urban") << "a text that names no item starts at the top";
}

TEST_F(combo_boxes, mine_and_town_boxes_follow_the_shown_mine) {
    basic_minetype mine2 = form().document().basic().mines[2];
    mine2.town = 7;  // Querel
    set_mine(form().document(), 2, mine2, mine_field::town, false);
    QComboBox* mines = form().basic.ComboBox6;
    press(mines, Qt::Key_Down);  // the user's own choice: mine 2 is shown
    EXPECT_EQ(form().document().current_mine(), 2);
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
    ui().clear_log();
    type_into(form().basic.Edit8, "B2");
    press(mines, Qt::Key_Down);
    EXPECT_EQ(form().document().current_mine(), 3);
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
    sector_record a1 = form().document().sector(1);
    a1.way_north = 255;
    store_sector_record(form().document(), 1, a1);
    additional2form(page(), form().document());
    box->showPopup();
    EXPECT_FALSE(box->view()->currentIndex().isValid());
    EXPECT_EQ(box->view()->indexAt(QPoint(5, 5)).row(), 0) << "the list shows its top";
    box->hidePopup();
    EXPECT_EQ(box->currentText(), "");
}

TEST_F(combo_boxes, the_wheel_changes_only_what_has_the_keyboard_focus) {
    show_sector(0, 2, 0, 0, 0);
    QComboBox* north = page().ComboBox2;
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
    EXPECT_EQ(form().document().current_mine(), 1);

    // With the focus, the wheel moves on from the value shown, as the arrows do.
    mines->setFocus();
    turn_wheel(mines);
    EXPECT_EQ(form().document().current_mine(), 2);
    click_tab(form(), 1);
    north->setFocus();
    turn_wheel(north);
    EXPECT_EQ(north->currentText(), "Desert");
    EXPECT_TRUE(ui().log().empty());
}

// Typed letters offer the items they begin; Enter, Tab or a click takes one and stores it as a
// pick from the list would, one undo step; anything else leaves the text as typed.
TEST_F(combo_boxes, typed_letters_offer_the_items_they_begin_and_a_taken_one_is_stored) {
    enum class taking { enter, tab, click_second, escape, click_elsewhere, down_then_enter };
    const struct {
        int box;  // 1 the type, 2..5 the ways
        const char* typed;
        const char* offered;  // the item Enter and Tab would take
        taking how;
        const char* ends_as;
        int steps;  // typing that names a type is stored as typed; a name taken is a step too
    } cases[] = {
        {1, "imp", "Impassable", taking::enter, "Impassable", 1},
        // The whole name before "Plains, road"; taking the name typed changes nothing more.
        {2, "plains", "Plains", taking::tab, "Plains", 1},
        {3, "PLAINS, R", "Plains, road", taking::enter, "Plains, road", 2},
        {4, "woo", "Woods", taking::click_second, "Woods, road", 1},
        {5, "imp", "Impassable", taking::escape, "imp", 0},
        {1, "wat", "Water", taking::click_elsewhere, "wat", 0},
        // The arrows move in the offered list, the typed text staying until one is taken.
        {2, "pl", "Plains", taking::down_then_enter, "Plains, road", 1},
    };
    for (const auto& c : cases) {
        show_sector(0, 0, 0, 0, 0);
        const std::vector<QComboBox*> boxes = {page().ComboBox1, page().ComboBox2, page().ComboBox3,
                                               page().ComboBox4, page().ComboBox5};
        QComboBox* box = boxes[c.box - 1];
        QUndoStack& history = *form().document().stack(data_side::additional);
        const int steps_before = history.count();
        box->setFocus();
        type_into(box->lineEdit(), c.typed);
        QAbstractItemView* offer = box->completer()->popup();
        ASSERT_TRUE(offer->isVisible()) << c.typed;
        EXPECT_EQ(box->currentText(), c.typed)
            << "nothing is written into the box before it is taken";
        EXPECT_EQ(offer->currentIndex().data().toString(), c.offered);
        switch (c.how) {
            case taking::enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case taking::tab:
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), boxes[c.box % 5]) << "on to the next";
                break;
            case taking::click_second: {
                const QRect second = offer->visualRect(offer->model()->index(1, 0));
                QTest::mouseClick(offer->viewport(), Qt::LeftButton, {}, second.center());
                break;
            }
            case taking::escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case taking::click_elsewhere:
                QTest::mouseClick(page().Edit4, Qt::LeftButton);
                EXPECT_EQ(QApplication::focusWidget(), page().Edit4) << "the click lands";
                break;
            case taking::down_then_enter:
                QTest::keyClick(box, Qt::Key_Down);
                EXPECT_TRUE(offer->isVisible());
                EXPECT_EQ(box->currentText(), c.typed);
                EXPECT_EQ(offer->currentIndex().data().toString(), "Plains, road");
                QTest::keyClick(box, Qt::Key_Return);
                break;
        }
        EXPECT_FALSE(offer->isVisible()) << c.typed;
        EXPECT_EQ(box->currentText(), c.ends_as) << c.typed;
        const int value = get_secinfo(c.ends_as);
        const sector_record& a1 = form().document().sector(1);
        const int stored[] = {a1.sector_type, a1.way_north, a1.way_east, a1.way_south, a1.way_west};
        EXPECT_EQ(stored[c.box - 1], std::max(value, 0)) << c.typed;
        EXPECT_EQ(history.count() - steps_before, c.steps) << c.typed;
    }
    EXPECT_TRUE(ui().log().empty());
}

// The offered list holds every name with the typed letters in it, those that begin with them
// first; the first is the one Enter takes.
TEST_F(combo_boxes, typed_letters_offer_every_name_holding_them_those_beginning_first) {
    const struct {
        int box;  // 1 the type, 2..5 the ways
        const char* typed;
        QStringList offered;
    } cases[] = {
        {1,
         "sam",
         {"SAM site", "Woods, SAM site", "Desert, SAM site", "Tropical, SAM site",
          "Castren, SAM site"}},
        {2, "airport", {"Hovarth Airport", "Castren Airport"}},
        {3, "ESERT", {"Desert", "Desert, road", "Desert, SAM site"}},
        {4,
         "road",
         {"Road", "Plains, road", "Woods, road", "Farm, road", "Tropical, road", "Forest, road",
          "Mountain, road", "Coastal, road", "Desert, road", "Swamp, road"}},
    };
    for (const auto& c : cases) {
        show_sector(0, 0, 0, 0, 0);
        const std::vector<QComboBox*> boxes = {page().ComboBox1, page().ComboBox2, page().ComboBox3,
                                               page().ComboBox4, page().ComboBox5};
        QComboBox* box = boxes[c.box - 1];
        box->setFocus();
        type_into(box->lineEdit(), c.typed);
        QAbstractItemView* offer = box->completer()->popup();
        ASSERT_TRUE(offer->isVisible()) << c.typed;
        QStringList shown;
        for (int row = 0; row < offer->model()->rowCount(); ++row) {
            shown << offer->model()->index(row, 0).data().toString();
        }
        EXPECT_EQ(shown, c.offered) << c.typed;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->currentText(), c.offered.front()) << c.typed;
        const sector_record& a1 = form().document().sector(1);
        const int stored[] = {a1.sector_type, a1.way_north, a1.way_east, a1.way_south, a1.way_west};
        EXPECT_EQ(stored[c.box - 1], get_secinfo(from_qt(c.offered.front()))) << c.typed;
    }
    EXPECT_TRUE(ui().log().empty());
}

// Typed text that names no type is marked on its field as it is typed, with the closest names
// on its tip; a name, or a value the program shows, takes the mark away. No box is shown.
TEST_F(combo_boxes, a_typed_text_that_names_no_type_is_marked_at_once) {
    show_sector(0, 0, 0, 0, 0);
    QComboBox* box = page().ComboBox2;
    const QColor plain = box->lineEdit()->palette().color(QPalette::Base);
    const QImage unmarked = box->grab().toImage();
    box->setFocus();
    type_into(box->lineEdit(), "Dessert");
    EXPECT_EQ(box->toolTip(), "\"Dessert\" names no sector type; did you mean \"Desert\"?");
    EXPECT_NE(box->lineEdit()->palette().color(QPalette::Base), plain);
    QTest::keyClick(box, Qt::Key_Escape);
    const QImage marked = box->grab().toImage();
    EXPECT_NE(marked.pixel(4, marked.height() / 2), unmarked.pixel(4, unmarked.height() / 2))
        << "the field's ground shows the mark";

    type_into(box->lineEdit(), "Desert");
    EXPECT_EQ(box->toolTip(), "");
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), plain);

    type_into(box->lineEdit(), "Lava");
    EXPECT_EQ(box->toolTip(), "\"Lava\" names no sector type");
    additional2form(page(), form().document());  // the program shows the stored value
    EXPECT_EQ(box->currentText(), "Desert");
    EXPECT_EQ(box->toolTip(), "");

    // A loaded value the list does not hold shows empty, unmarked: the user typed nothing.
    show_sector(200, 0, 0, 0, 0);
    EXPECT_EQ(page().ComboBox1->currentText(), "");
    EXPECT_EQ(page().ComboBox1->toolTip(), "");
    EXPECT_TRUE(ui().log().empty());
}

// Each name taken is a step of its own, undone one at a time.
TEST_F(combo_boxes, names_taken_one_after_another_are_steps_of_their_own) {
    show_sector(0, 0, 0, 0, 0);
    QComboBox* north = page().ComboBox2;
    north->setFocus();
    for (const char* typed : {"swa", "for"}) {
        type_into(north->lineEdit(), typed);
        QTest::keyClick(north, Qt::Key_Return);
    }
    ASSERT_EQ(north->currentText(), "Forest");
    form().document().undo_group()->undo();
    EXPECT_EQ(form().document().sector(1).way_north, get_secinfo("Swamp"));
    form().document().undo_group()->undo();
    EXPECT_EQ(form().document().sector(1).way_north, 0);
}

TEST_F(combo_boxes, way_items_show_the_overlays_colour_of_their_kind) {
    // The colour of the overlay's way kinds found first along the middle of the item's row in
    // the opened list, left of its text.
    const auto swatch_colour = [](QComboBox* box, int item) -> std::optional<QRgb> {
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QModelIndex index = box->model()->index(item, 0);
        list->scrollTo(index);
        const QRect row = list->visualRect(index);
        const QImage shown = list->viewport()->grab(row).toImage();
        box->hidePopup();
        for (int x = 0; x < std::min(shown.width(), 30); ++x) {
            const QRgb pixel = shown.pixel(x, shown.height() / 2);
            // The white of values outside the list would be the list's own white.
            for (const way_kind swatch : {way_kind::road, way_kind::passable, way_kind::hard,
                                          way_kind::impassable, way_kind::water}) {
                if (pixel == way_colour(swatch).rgb()) {
                    return pixel;
                }
            }
        }
        return std::nullopt;
    };
    for (QComboBox* box : {page().ComboBox2, page().ComboBox5}) {
        for (const char* name : {"Road", "Plains", "Impassable", "Water", "Hills"}) {
            const int value = get_secinfo(name);
            EXPECT_EQ(swatch_colour(box, value), way_colour(look_of_type(value).kind).rgb())
                << name;
            EXPECT_EQ(box->itemText(value), name) << "the text is unchanged";
        }
    }
    EXPECT_EQ(swatch_colour(page().ComboBox1, get_secinfo("Road")), std::nullopt)
        << "the type box shows names alone";
    EXPECT_TRUE(page().ComboBox2->itemIcon(1).isNull()) << "the box's field shows the text alone";
}

}  // namespace
