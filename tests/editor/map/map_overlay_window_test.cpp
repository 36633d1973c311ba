#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidgetAction>
#include <filesystem>

#include "draw/overlay_style.h"
#include "editor/map/map_overlay_layer.h"
#include "lib/grid/sector_grid.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

constexpr std::uint8_t road = 1, plains = 2, water = 7, impassable = 9;

// A map data file in which every sector is plains with plain ways, but for the edges set.
struct map_file {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(2304);
    map_file() {
        for (int sector = 1; sector <= 256; ++sector) {
            for (int field = 0; field < 5; ++field) {
                set(sector, field, plains);
            }
        }
    }
    // Fields in the file's order: 0 north, 1 east, 2 south, 3 west, 4 type.
    map_file& set(int sector, int field, std::uint8_t value) {
        bytes[static_cast<std::size_t>(9 * (sector - 1) + field)] = value;
        return *this;
    }
};
constexpr int north_field = 0, east_field = 1, south_field = 2, west_field = 3;
constexpr int a1 = 1, c5 = 37, c6 = 38, d7 = 55, e5 = 69, f5 = 85, h8 = 120, h9 = 121;

QPoint centre_pixel(int sector) {
    const sector_pixels s = pixels_of_sector(sector);
    return {(s.left + s.right + 1) / 2, (s.top + s.bottom + 1) / 2};
}

// The editor with plain default map data, shown, past its start-up.
struct overlay_window : testing::Test {
    void SetUp() override {
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        dir.write("tlx_add.dat", map_file().bytes);
        window = std::make_unique<test_window>(dir.prefix());
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        ASSERT_TRUE(form().init());
        layer = form().findChild<map_overlay_layer*>();
        ASSERT_NE(layer, nullptr);
        layer->installEventFilter(&paints);
        ui().clear_log();
    }

    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }
    QImage map_shown() { return form().Image1->grab().toImage(); }
    QColor at(const QImage& image, QPoint point) { return image.pixelColor(point); }

    // Counts the layer's paints: a redraw that happens without anything else asking for it.
    struct paint_counter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    // True when the layer was painted anew by what `act` did.
    template <typename Act>
    bool redrawn_by(Act act) {
        QApplication::processEvents();
        const int before = paints.count;
        act();
        QApplication::processEvents();
        return paints.count > before;
    }

    void request_context_menu(QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form().Image1->mapToGlobal(at));
        QApplication::sendEvent(form().Image1, &event);
    }
    // Right-clicks the map and chooses "Show map data" in the menu that opens.
    void choose_from_context_menu() {
        request_context_menu(centre_pixel(d7));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        ASSERT_EQ(menu->actions().first()->text(), "Show map data");
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().first()).center());
        QApplication::processEvents();
    }
    // Ctrl+M pressed in the window, which has the keyboard (a closed menu gives it back).
    void press_shortcut() {
        QApplication::setActiveWindow(&form());
        QTest::keyClick(form().Image1, Qt::Key_M, Qt::ControlModifier);
        QApplication::processEvents();
    }

    temp_dir dir;
    std::unique_ptr<test_window> window;
    map_overlay_layer* layer = nullptr;
};

TEST_F(overlay_window, is_off_at_start_and_leaves_the_window_as_designed_when_off) {
    click_tab(form(), 1);
    const QImage designed = form().grab().toImage();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->switch_action()->isChecked());

    press_shortcut();
    ASSERT_TRUE(layer->isVisible());
    const QImage shown = form().grab().toImage();
    EXPECT_NE(shown, designed) << "the grab shows the overlay when it is on";
    EXPECT_EQ(shown.copy(QRect(QPoint(490, 0), QPoint(839, 610))),
              designed.copy(QRect(QPoint(490, 0), QPoint(839, 610))))
        << "only the map area changes";

    press_shortcut();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(form().grab().toImage(), designed);
    // The same without the layer at all.
    delete layer;
    EXPECT_EQ(form().grab().toImage(), designed);

    // Switching it leaves the session file its four lines.
    form().close();
    EXPECT_EQ(read_file(dir.path("hmktlx.ini")),
              (std::vector<std::uint8_t>{'[', 'h',  'm',  'k',  't', 'l', 'x', '.',  'i',  'n', 'i',
                                         ']', '\r', '\n', 'e',  'x', 'e', '=', '\r', '\n', 'b', 'i',
                                         'n', '=',  '\r', '\n', 'p', 'c', 'x', '=',  '\r', '\n'}));
}

TEST_F(overlay_window, draws_a_loaded_map_at_once_and_follows_an_edit_on_the_page) {
    const auto chosen = dir.write("chosen.bin", map_file()
                                                    .set(c5, east_field, road)
                                                    .set(c6, west_field, road)
                                                    .set(e5, south_field, water)
                                                    .set(f5, north_field, water)
                                                    .set(h8, east_field, road)
                                                    .set(h9, west_field, impassable)
                                                    .set(a1, north_field, road)
                                                    .bytes);
    press_shortcut();
    EXPECT_TRUE(redrawn_by([&] {
        ui().answer_open(chosen);
        QTest::mouseClick(form().Button5, Qt::LeftButton);
    }));
    QImage map = map_shown();
    const sector_pixels c5_span = pixels_of_sector(c5), c6_span = pixels_of_sector(c6);
    EXPECT_EQ(at(map, {c5_span.right, centre_pixel(c5).y()}), way_colour(way_kind::road));
    EXPECT_EQ(at(map, {c6_span.left, centre_pixel(c6).y()}), way_colour(way_kind::road));
    EXPECT_EQ(at(map, {centre_pixel(c5).x(), c5_span.top}), way_colour(way_kind::passable));
    EXPECT_EQ(at(map, {centre_pixel(e5).x(), pixels_of_sector(e5).bottom}),
              way_colour(way_kind::water));
    EXPECT_EQ(at(map, {centre_pixel(f5).x(), pixels_of_sector(f5).top}),
              way_colour(way_kind::water));
    // Road one way and impassable back: the pair disagrees, marked on their shared edge.
    const QPoint h8_h9_edge(pixels_of_sector(h8).right + 1, centre_pixel(h8).y());
    EXPECT_EQ(at(map, h8_h9_edge), disagreeing_colour);
    // A1's way off the map is a road, where the default map has plains.
    EXPECT_EQ(at(map, {centre_pixel(a1).x(), pixels_of_sector(a1).top + 3}), edge_differs_colour);

    // H8's way east made impassable on the page: stored and drawn at once, the pair agrees.
    click_tab(form(), 1);
    click_sector(form(), h8);
    EXPECT_TRUE(redrawn_by([&] {
        QComboBox* way_east = form().sector_page.ComboBox3;
        way_east->lineEdit()->selectAll();
        QTest::keyClicks(way_east->lineEdit(), "impassable");
    }));
    map = map_shown();
    EXPECT_EQ(at(map, h8_h9_edge), way_colour(way_kind::impassable));
    EXPECT_EQ(form().document().sector(h8).way_east, impassable);
    // The sector being edited and the one under the pointer are framed.
    const sector_pixels h8_span = pixels_of_sector(h8);
    EXPECT_EQ(at(map, {h8_span.left, h8_span.top + 5}), current_colour);
    EXPECT_TRUE(redrawn_by([&] { QTest::mouseMove(form().Image1, centre_pixel(d7)); }));
    const sector_pixels d7_span = pixels_of_sector(d7);
    EXPECT_EQ(at(map_shown(), {d7_span.left, d7_span.top + 5}), hovered_colour);
}

// The frame of the sector under the pointer is drawn between the kept parts of the overlay:
// what the screen shows after the pointer crossed several sectors is what a whole new drawing
// shows (no frame left behind where the pointer was), and the frame of the sector being edited,
// the badges and the marks of the ways stay over it.
TEST_F(overlay_window, the_pointer_frame_moves_over_the_kept_overlay_and_stays_under_the_marks) {
    const auto chosen = dir.write(
        "chosen.bin",
        map_file().set(h8, east_field, road).set(h9, west_field, impassable).set(c5, 5, 40).bytes);
    press_shortcut();
    ui().answer_open(chosen);
    QTest::mouseClick(form().Button5, Qt::LeftButton);
    click_tab(form(), 1);
    click_sector(form(), h8);
    const auto on_screen = [this] {
        QApplication::processEvents();
        const QPoint corner = form().Image1->mapTo(&form(), QPoint(0, 0));
        return form()
            .screen()
            ->grabWindow(form().winId(), corner.x(), corner.y(), form().Image1->width(),
                         form().Image1->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The whole map drawn again, with the strips and the hover label over it as they are.
    const auto drawn_whole = [&] {
        layer->update();
        return on_screen();
    };
    for (const int sector : {c5, h9, h8, d7, c5}) {
        QTest::mouseMove(form().Image1, centre_pixel(sector));
        const QImage moved = on_screen();
        EXPECT_EQ(moved, drawn_whole()) << "after the pointer went to sector " << sector;
    }

    // Over the sector being edited the pointer's frame is that frame's colour; beside it the
    // mark of the disagreeing pair on their shared edge stays over the pointer's frame.
    const sector_pixels h8_span = pixels_of_sector(h8);
    QTest::mouseMove(form().Image1, centre_pixel(h8));
    EXPECT_EQ(at(on_screen(), {h8_span.left, h8_span.top + 5}), current_colour);
    QTest::mouseMove(form().Image1, centre_pixel(h9));
    const QImage map = on_screen();
    EXPECT_EQ(at(map, {pixels_of_sector(h9).right, centre_pixel(h9).y() + 5}), hovered_colour);
    EXPECT_EQ(at(map, {h8_span.right + 1, centre_pixel(h8).y()}), disagreeing_colour);
}

TEST_F(overlay_window, the_context_menu_and_the_shortcut_switch_it) {
    choose_from_context_menu();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->switch_action()->isChecked());
    press_shortcut();
    EXPECT_FALSE(layer->isVisible());
    press_shortcut();
    EXPECT_TRUE(layer->isVisible());
    choose_from_context_menu();
    EXPECT_FALSE(layer->isVisible());

    // The menu names its shortcut and holds the legend.
    EXPECT_EQ(layer->switch_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    const auto actions = layer->context_menu()->actions();
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](QAction* action) {
        return qobject_cast<QWidgetAction*>(action) != nullptr;
    }));

    // The right button opens the menu only; the left one still picks the sector.
    click_tab(form(), 1);
    QTest::mouseClick(form().Image1, Qt::RightButton, {}, centre_pixel(d7));
    EXPECT_EQ(form().document().current_sector(), 1);
    click_sector(form(), d7);
    EXPECT_EQ(form().document().current_sector(), d7);
    EXPECT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});
}

// The legend explains what the map shows: with the map data hidden it is no entry of the menu.
TEST_F(overlay_window, the_menu_holds_the_legend_only_while_the_map_data_shows) {
    const auto legend_shown = [this] {
        request_context_menu(centre_pixel(d7));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "no context menu";
        bool shown = false;
        for (QAction* action : layer->context_menu()->actions()) {
            shown =
                shown || (qobject_cast<QWidgetAction*>(action) != nullptr && action->isVisible());
        }
        if (menu != nullptr) {
            menu->close();
        }
        QApplication::processEvents();
        return shown;
    };
    EXPECT_FALSE(legend_shown());
    layer->switch_action()->setChecked(true);
    EXPECT_TRUE(legend_shown());
    layer->switch_action()->setChecked(false);
    EXPECT_FALSE(legend_shown());
}

TEST_F(overlay_window, the_information_page_names_the_menu_and_the_shortcut) {
    const QStringList memo_lines = form().Memo1->toPlainText().split(u'\n');
    ASSERT_GT(memo_lines.size(), 18);
    EXPECT_EQ(memo_lines[17], "For more information please refer to readme.htm");
    const QString added = memo_lines.mid(18).join(u' ');
    EXPECT_TRUE(added.contains("right-click the map")) << added.toStdString();
    EXPECT_TRUE(added.contains("Ctrl+M")) << added.toStdString();
}

}  // namespace

namespace {

bool shows_colour(const QImage& image, const sector_pixels& area, const QColor& colour) {
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(overlay_second_level, shows_counts_mines_and_the_group_and_follows_the_page) {
    temp_dir dir;
    write_minimal_program_files(dir);
    place_mines_at_a1(dir);
    dir.write("tlx_add.dat", map_file().set(c5, 5, 40).set(c5, 6, 2).bytes);  // red, black
    test_window window(dir.prefix());
    TForm1& form = *window.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.init());
    auto* layer = form.findChild<map_overlay_layer*>();
    layer->switch_action()->setChecked(true);
    const auto shown = [&form] {
        QApplication::processEvents();
        return form.Image1->grab().toImage();
    };
    const int f8 = 88, g9 = 105, p3 = 243, h8_sector = 120;

    // C5's enemies: a red and a black stripe beside their sum; no other sector has any.
    QImage map = shown();
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(c5), red_shirts_colour));
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(c5), yellow_shirts_colour));
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(c6), red_shirts_colour));

    // "Basic Settings": the mines at A1, group 1's sector P3 framed.
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(a1), mine_colour));
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(p3), group_colour));
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(f8), group_colour));
    // Mine 1 moved to H8 by a click, group 17 ("F8, F9, G8 & G9 - Elvarre") chosen.
    click_sector(form, h8_sector);
    form.basic.ListBox1->setCurrentRow(16);
    map = shown();
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(h8_sector), mine_colour));
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(f8), group_colour));
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(g9), group_colour));
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(p3), group_colour));

    // "Additional Settings" shows neither; the counts follow the page.
    click_tab(form, 1);
    click_sector(form, c6);
    type_into(form.sector_page.Edit4, "9");
    map = shown();
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(h8_sector), mine_colour));
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(f8), group_colour));
    EXPECT_TRUE(shows_colour(map, pixels_of_sector(c6), yellow_shirts_colour));

    // The light mode: no veil, no tags, no counts.
    const QImage picture = [&] {
        layer->switch_action()->setChecked(false);
        return shown();
    }();
    layer->switch_action()->setChecked(true);
    form.findChild<QAction*>("LightMapData")->setChecked(true);
    map = shown();
    const QPoint plain_spot(centre_pixel(d7).x() - 8, centre_pixel(d7).y() - 6);
    EXPECT_EQ(map.pixelColor(plain_spot), picture.pixelColor(plain_spot)) << "no veil";
    EXPECT_FALSE(shows_colour(map, pixels_of_sector(c5), red_shirts_colour));
    EXPECT_EQ(map.pixelColor(centre_pixel(c5)), picture.pixelColor(centre_pixel(c5)))
        << "the middle of a sector is the picture's";
}

}  // namespace
