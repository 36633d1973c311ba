/*
 * Drives the map's tools (way path, type brush, fill and the plain sector choice) with simulated
 * mouse and key events, then checks the document, the undo history and the page. Mouse strokes
 * mostly go to the native window in window coordinates, so the visible widget under the pointer
 * decides whether a press picks a sector or starts a stroke. Tools are taken up through named
 * actions, keys or the context menu's lists, and a finished stroke is read back from the undo
 * stack of the additional data. The tests rely on sector 1 being the current one at the start, and
 * sectors are numbered row by row, 16 to a row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include "editor/map/map_overlay_layer.h"
#include "editor/map/tool_layer.h"
#include "lib/map/sector_edits.h"
#include "lib/map/sector_types.h"
#include "support/sector_window.h"

namespace {

// The map driven as the user drives it: presses, moves and releases come through the window
// system to whatever lies under the pointer, the map or a tool's layer over it.
struct map_tools_window : sector_window {
    void SetUp() override {
        // The base set-up comes first, since the form it provides is used right after. The native
        // window handle that the mouse helpers need is there only once the form is shown, and key
        // focus needs the window to be active.
        sector_window::SetUp();
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        QApplication::setActiveWindow(&form());
    }
    QWindow* screen() { return form().windowHandle(); }
    // Gives the sector's centre in the form's coordinates, because the events are sent to the
    // form's window and not to the map widget. Sector 161 is K1: ten full rows of 16, plus 1.
    QPoint at(int sector) { return form().Image1->mapTo(&form(), centre_of_sector(sector)); }
    // Pressed on the first sector, moved over the others, let go on the last.
    void drag(const std::vector<int>& sectors) {
        // The list must not be empty. With a single sector this becomes a press, a move on the
        // spot and a release there, which serves as a plain click.
        QTest::mousePress(screen(), Qt::LeftButton, {}, at(sectors.front()));
        for (const int sector : sectors) {
            QTest::mouseMove(screen(), at(sector));
        }
        QTest::mouseRelease(screen(), Qt::LeftButton, {}, at(sectors.back()));
        QApplication::processEvents();
    }
    QAction* action(const char* name) {
        auto* found = form().findChild<QAction*>(name);
        // An ASSERT can't be used in a function that returns a value, so a missing action is
        // recorded as a failure and null goes back to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The map's context menu, as it is about to show: its lists of values are made then.
    QMenu* menu() {
        QMenu* menu = form().findChild<map_overlay_layer*>()->context_menu();
        // The signal is emitted by hand, so the lists are filled without opening a popup that
        // would take over the mouse and keyboard.
        emit menu->aboutToShow();
        return menu;
    }
    // A value picked in one of the menu's lists of values ("WayForThePath", "TypeForTheBrush").
    void pick(const char* list, const char* value) {
        // Called for its side effect: the lists have to be filled before their entries can be
        // searched. The search is recursive, so it also reaches entries inside the group submenus.
        menu();
        for (QAction* item : form().findChild<QMenu*>(list)->findChildren<QAction*>()) {
            // The groups are submenus, some named as a value ("Desert"): their entries are not.
            if (item->isCheckable() && item->text() == value) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << value << " not in " << list;
    }
    // Null until a tool is first taken up. Afterwards the same lookup finds the layer even while
    // it is hidden, so tests check its visibility and not its existence.
    tool_layer* layer() { return form().findChild<tool_layer*>("MapTool"); }
    void key(QWidget* focus, Qt::Key pressed) {
        // The focus decides whether a letter picks a tool or is typed into a field, so it is set
        // before each key.
        focus->setFocus();
        QTest::keyClick(focus, pressed);
        QApplication::processEvents();
    }
    QUndoStack& history() { return *form().document().stack(data_side::additional); }
    std::vector<int> row_k(int from, int to) {
        std::vector<int> sectors;
        for (int column = from; column <= to; ++column) {
            // Row K follows ten rows of 16, so column 1 is sector 161 and column 16 is sector 176.
            sectors.push_back(160 + column);
        }
        return sectors;
    }
};

TEST_F(map_tools_window, the_documented_click_stays_until_another_tool_is_picked_and_after_escape) {
    EXPECT_EQ(layer(), nullptr) << "no tool is made before it is used";
    EXPECT_TRUE(action("ChooseTool")->isChecked());
    // Pressed on 35 and released on 36: the current sector becomes 36, and choosing a sector adds
    // no undo step.
    drag({35, 36});
    EXPECT_EQ(form().document().current_sector(), 36) << "the release picks the sector";
    EXPECT_EQ(history().count(), 0);

    action("WayPathTool")->trigger();
    ASSERT_NE(layer(), nullptr);
    EXPECT_TRUE(layer()->isVisible());
    EXPECT_TRUE(action("WayPathTool")->isChecked());
    EXPECT_FALSE(action("ChooseTool")->isChecked());
    EXPECT_EQ(layer()->cursor().shape(), Qt::BitmapCursor) << "the pointer shows the tool";

    key(&form(), Qt::Key_Escape);
    EXPECT_TRUE(action("ChooseTool")->isChecked());
    EXPECT_FALSE(layer()->isVisible());
    EXPECT_EQ(form().Image1->cursor().shape(), Qt::PointingHandCursor);
    click_sector(100);
    EXPECT_EQ(form().document().current_sector(), 100);
    EXPECT_EQ(history().count(), 0);
}

TEST_F(map_tools_window, a_way_path_drag_lays_the_way_and_the_way_back_in_one_step) {
    // A copy taken before the stroke, so that the whole table can be compared once the step is
    // undone.
    const sector_table loaded = form().document().sectors();
    action("WayPathTool")->trigger();
    // Along row K, then diagonally down to L16: K15, K16, L16.
    std::vector<int> stroke = row_k(1, 15);
    // From K15 (175) to L16 (192) is one column east and one row down. The path has to pass
    // through K16 (176), as ways join only neighbours that share an edge.
    stroke.push_back(192);
    drag(stroke);

    const std::uint8_t road_value = type_named("Road");
    const editor_document& document = form().document();
    for (int column = 1; column <= 15; ++column) {
        // At column 15 this checks 175 eastwards and 176 westwards, so the loop already covers the
        // eastward half of the diagonal.
        EXPECT_EQ(document.sector(160 + column).way_east, road_value) << column;
        EXPECT_EQ(document.sector(161 + column).way_west, road_value) << column;
    }
    EXPECT_EQ(document.sector(176).way_south, road_value);
    EXPECT_EQ(document.sector(192).way_north, road_value);
    EXPECT_EQ(document.sector(161).way_west, loaded[161].way_west) << "nothing before the start";
    EXPECT_EQ(document.current_sector(), 1) << "no sector was picked";
    EXPECT_TRUE(document.selection().empty());
    ASSERT_EQ(history().count(), 1);
    EXPECT_EQ(action("UndoData")->text(), "Undo Road from K1 to L16");
    action("UndoData")->trigger();
    // One undo must restore every sector, including the ways back written into the neighbours.
    EXPECT_EQ(document.sectors(), loaded);
}

TEST_F(map_tools_window, a_type_picked_in_the_menu_brushes_and_fills) {
    pick("TypeForTheBrush", "Desert");
    EXPECT_TRUE(action("TypeBrushTool")->isChecked()) << "a type picked takes up the brush";
    const QImage brush = layer()->cursor().pixmap().toImage();
    drag({1, 2, 3});
    const editor_document& document = form().document();
    for (const int sector : {1, 2, 3}) {
        EXPECT_EQ(document.sector(sector).sector_type, type_named("Desert")) << sector;
    }
    EXPECT_EQ(action("UndoData")->text(), "Undo Type Desert on 3 sectors");
    // Sector 1 is still current and was brushed, so its page has to follow a change made on the
    // map.
    EXPECT_EQ(page().ComboBox1->currentText(), "Desert") << "the page shows the sector it shows";

    key(form().Image1, Qt::Key_F);
    EXPECT_TRUE(action("FillTool")->isChecked());
    EXPECT_NE(layer()->cursor().pixmap().toImage(), brush) << "each tool its own pointer";
    pick("TypeForTheBrush", "Water");
    EXPECT_TRUE(action("FillTool")->isChecked()) << "the fill stays with a new type";
    // One click on A2 fills the three joined Desert sectors just brushed. Sector 4 has another
    // type, which stops the fill.
    drag({2});
    for (const int sector : {1, 2, 3}) {
        EXPECT_EQ(document.sector(sector).sector_type, type_named("Water")) << sector;
    }
    EXPECT_NE(document.sector(4).sector_type, type_named("Water"));
    EXPECT_EQ(action("UndoData")->text(), "Undo Fill 3 sectors from A2 with Water");
    EXPECT_EQ(history().count(), 2);
}

TEST_F(map_tools_window, escape_during_a_stroke_drops_it_and_picks_nothing) {
    pick("WayForThePath", "Impassable");
    ASSERT_TRUE(action("WayPathTool")->isChecked());
    QTest::mousePress(screen(), Qt::LeftButton, {}, at(161));
    QTest::mouseMove(screen(), at(162));
    QTest::mouseMove(screen(), at(163));
    key(&form(), Qt::Key_Escape);
    // The release arrives when the tool's layer is already hidden and the map lies under the
    // pointer. It must not count as a click there, so the current sector stays 1 and not 163.
    QTest::mouseRelease(screen(), Qt::LeftButton, {}, at(163));
    QApplication::processEvents();
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_TRUE(action("ChooseTool")->isChecked());
    EXPECT_FALSE(layer()->isVisible());
}

// A stroke whose release never reaches the map (another button pressed: the context menu
// takes the release) is dropped, not carried on by the pointer to the next click; one the
// history changed under (Ctrl+Z with the button held) is dropped too.
TEST_F(map_tools_window, a_stroke_that_loses_its_release_or_its_ground_is_never_made) {
    pick("WayForThePath", "Road");
    QTest::mousePress(screen(), Qt::LeftButton, {}, at(161));
    QTest::mouseMove(screen(), at(163));
    // Sent straight to the layer, so the positions are in the map's own coordinates. The button
    // state says that left is still held while right goes down.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(centre_of_sector(163)),
                      QPointF(centre_of_sector(163)), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(layer(), &right);
    // A move with no button held is the sign that the left release went elsewhere. Sector 183 is
    // off the stroke, so a stroke still alive would be drawn on to it.
    QMouseEvent hover(QEvent::MouseMove, QPointF(centre_of_sector(183)),
                      QPointF(centre_of_sector(183)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(layer(), &hover);
    QTest::mouseRelease(screen(), Qt::LeftButton, {}, at(183));
    QApplication::processEvents();
    EXPECT_EQ(history().count(), 0) << "the stroke went on after its release was lost";

    drag(row_k(1, 3));
    ASSERT_EQ(history().count(), 1);
    QTest::mousePress(screen(), Qt::LeftButton, {}, at(165));
    QTest::mouseMove(screen(), at(167));
    history().undo();
    QTest::mouseRelease(screen(), Qt::LeftButton, {}, at(167));
    QApplication::processEvents();
    EXPECT_EQ(history().index(), 0);
    // Pushing a step onto an undo stack discards the undone ones, and the count would be 1 either
    // way. Only the index and the redo still being there show that no stroke was pushed.
    EXPECT_TRUE(history().canRedo()) << "a stroke made over the undone state";
}

// Ctrl+Z with the button held takes back the stroke under way, which is not yet a step: the
// step before it stays, in the map's keys as in a field's. Once the window that held the stroke
// is hidden, the keys are the history's again.
TEST_F(map_tools_window, undo_keys_during_a_stroke_drop_it_and_take_back_no_step) {
    pick("WayForThePath", "Road");
    drag(row_k(1, 3));
    ASSERT_EQ(history().index(), 1);
    const struct {
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    } presses[] = {
        {form().Image1, Qt::ControlModifier, Qt::Key_Z},
        {form().sector_page.Edit4, Qt::ControlModifier, Qt::Key_Z},
        {form().Image1, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {form().Image1, Qt::ControlModifier, Qt::Key_Y},
    };
    // Each round starts and ends with one step made and none undone. An index of 0 would mean the
    // key reached the history, a count of 2 that the release still made the stroke.
    for (const auto& press : presses) {
        QTest::mousePress(screen(), Qt::LeftButton, {}, at(165));
        QTest::mouseMove(screen(), at(167));
        press.focus->setFocus();
        QTest::keyClick(press.focus, press.key, press.modifiers);
        QTest::mouseRelease(screen(), Qt::LeftButton, {}, at(167));
        QApplication::processEvents();
        EXPECT_EQ(history().index(), 1)
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
        EXPECT_EQ(history().count(), 1) << "the dropped stroke was made";
    }

    QTest::mousePress(screen(), Qt::LeftButton, {}, at(165));
    QTest::mouseMove(screen(), at(167));
    // Hiding the form ends the stroke without a release. The window is then shown and activated
    // again so that the shortcut can reach it, and this time Ctrl+Z takes back the step from row
    // K.
    form().hide();
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QApplication::setActiveWindow(&form());
    QTest::keyClick(form().Image1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(history().index(), 0) << "the keys still wait for a stroke its window took away";
}

TEST_F(map_tools_window, keys_pick_a_tool_only_while_the_map_has_the_focus) {
    key(form().Image1, Qt::Key_W);
    EXPECT_TRUE(action("WayPathTool")->isChecked());
    // The T goes into the field, so the way path stays chosen. The same key with the focus on the
    // map then picks the brush.
    key(page().Edit4, Qt::Key_T);
    EXPECT_TRUE(action("WayPathTool")->isChecked()) << "a letter in a field is typed";
    key(form().Image1, Qt::Key_T);
    EXPECT_TRUE(action("TypeBrushTool")->isChecked());
}

TEST_F(map_tools_window, off_the_sector_page_the_map_is_as_documented_and_the_tool_waits) {
    action("WayPathTool")->trigger();
    click_tab(0);
    EXPECT_FALSE(layer()->isVisible());
    // Sector 40 is C8: two rows of 16, plus 8. With the layer hidden the click reaches the map
    // itself, and the stack of the additional data gets no step from it.
    drag({40});
    EXPECT_EQ(form().basic.Edit8->text(), "C8") << "the click moves the mine";
    EXPECT_EQ(history().count(), 0);
    click_tab(1);
    EXPECT_TRUE(layer()->isVisible());
    EXPECT_TRUE(action("WayPathTool")->isChecked());
}

TEST_F(map_tools_window, the_page_says_how_many_sectors_are_chosen) {
    auto* count = form().findChild<QLabel*>("ChosenSectors");
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->isVisible());
    // The Shift click spans a block from the current sector A1 to C3 (35 = 2 * 16 + 3): three rows
    // by three columns, hence 9 sectors.
    QTest::mouseClick(form().Image1, Qt::LeftButton, Qt::ShiftModifier, centre_of_sector(35));
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "9 sectors chosen");
    EXPECT_GE(count->y(), page().Edit6->geometry().bottom()) << "below every documented control";
    EXPECT_LE(count->geometry().bottom(), page().GroupBox2->height());
    // Escape gives up the choice of several sectors, and the label goes with it.
    key(&form(), Qt::Key_Escape);
    EXPECT_FALSE(count->isVisible());
}

}  // namespace
