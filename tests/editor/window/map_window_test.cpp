#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <set>
#include <tuple>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/sector_selection.h"
#include "editor/map/tool_layer.h"
#include "editor/state/edit_mode.h"
#include "editor/window/map_window.h"
#include "editor/window/map_window_settings.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/messages.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

constexpr std::uint8_t plains_type = 2, water_type = 7;
constexpr int a1 = 1, a2 = 2, b2 = 18, b3 = 19, c4 = 36, c6 = 38, d7 = 55, d8 = 56, p7 = 247,
              p16 = 256;

// Every sector water with plain ways: a type brushed on shows in a colour of its own.
std::vector<std::uint8_t> water_map() {
    std::vector<std::uint8_t> bytes(2304);
    for (int sector = 0; sector < 256; ++sector) {
        for (int field = 0; field < 5; ++field) {
            bytes[static_cast<std::size_t>(9 * sector + field)] =
                field == 4 ? water_type : plains_type;
        }
    }
    return bytes;
}

QRect scaled(const sector_pixels& s, int zoom) {
    return {zoom * s.left, zoom * s.top, zoom * (s.right - s.left + 1),
            zoom * (s.bottom - s.top + 1)};
}

bool shows_colour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The running editor, shown and started on "Additional Settings" with the map data shown, and
// the user's config folder in a folder of the test's own.
struct map_window_test : testing::Test {
    void SetUp() override {
        old_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.dir()));
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        dir.write("tlx_add.dat", water_map());
        start(window);
        if (HasFatalFailure()) {
            return;
        }
        overlay()->switch_action()->setChecked(true);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", old_config); }

    void start(std::unique_ptr<test_window>& editor) {
        editor = std::make_unique<test_window>(dir.prefix());
        TForm1& started = *editor->form;
        started.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
        ASSERT_TRUE(started.init());
        click_tab(started, 1);
        editor->ui->clear_log();
    }
    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }
    map_overlay_layer* overlay() { return form().findChild<map_overlay_layer*>(); }

    // Opened as the user opens it: Ctrl+Shift+M in the editor's window.
    static map_window* open(TForm1& editor) {
        QApplication::setActiveWindow(&editor);
        QTest::keyClick(editor.Image1, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        auto* opened = editor.findChild<map_window*>();
        if (opened != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
        }
        return opened;
    }
    map_window* open() { return open(form()); }
    QImage shown(QWidget& map) {
        QApplication::processEvents();
        return map.grab().toImage();
    }
    void press(map_window& shown_window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QApplication::setActiveWindow(&shown_window);
        shown_window.map().setFocus();
        QTest::keyClick(&shown_window.map(), key, modifiers);
        QApplication::processEvents();
    }
    // A key pressed wherever the keyboard focus is, as the user presses it.
    static void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, pressed, modifiers);
        QApplication::processEvents();
    }
    // The window made the active one, as the window system makes it. Not waited for with
    // qWaitForWindowActive: a window counts as active there while a window it owns is.
    static bool activate(QWidget& shown_window) {
        shown_window.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown_window; });
    }
    map_window* open_active() {
        map_window* opened = open();
        if (opened != nullptr) {
            EXPECT_TRUE(activate(*opened));
        }
        return opened;
    }

    temp_dir dir;
    temp_dir config;
    QByteArray old_config;
    std::unique_ptr<test_window> window;
};

TEST_F(map_window_test, opens_from_the_context_menu_made_when_first_used_beside_the_window) {
    EXPECT_EQ(form().findChild<map_window*>(), nullptr) << "start-up makes no map window";
    // In the map's context menu among the entries that say how the map is shown.
    const QList<QAction*> entries = overlay()->context_menu()->actions();
    const auto light = entries.indexOf(form().findChild<QAction*>("LightMapData"));
    ASSERT_LT(light + 1, entries.size());
    QAction* menu_entry = entries.at(light + 1);
    EXPECT_EQ(menu_entry->text(), "Map window");
    EXPECT_EQ(menu_entry->shortcut(), QKeySequence("Ctrl+Shift+M"));
    const QSize designed = form().size();

    menu_entry->trigger();
    auto* opened = form().findChild<map_window*>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(opened->isWindow());
    EXPECT_EQ(opened->zoom(), 2) << "it opens at twice the size";
    EXPECT_EQ(opened->map().size(), QSize(946, 810));
    EXPECT_EQ(opened->map().picture(), form().Image1->picture());
    EXPECT_EQ(form().size(), designed);
    // First opened beside the editor's window, on the screen, covering none of it.
    const QRect area = opened->screen()->availableGeometry();
    EXPECT_FALSE(opened->frameGeometry().intersects(form().frameGeometry()))
        << "the map window covers the editor's";
    EXPECT_TRUE(area.contains(opened->geometry())) << "off the screen";
    // Once made it stays: the entry shows the same window again.
    opened->close();
    EXPECT_EQ(open(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(ui().log().empty());

    // Another picture shows in both maps.
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::darkGreen);
    form().Image1->set_picture(other);
    EXPECT_EQ(opened->map().picture(), other);
}

// At zoom 2 a click at twice a point of Image1 picks the sector a click there picks; the
// strips' bands and the rows below the grid pick none.
TEST_F(map_window_test, a_click_at_zoom_two_picks_the_sector_under_it) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    ASSERT_EQ(shown_window.zoom(), 2);
    const struct {
        QPoint at;  // in the zoomed map
        int sector;
    } cases[] = {
        {centre_of_sector(d7) * 2, d7},
        {{56, 48}, a1},     // Image1's (28, 24), the first pixel of A1
        {{945, 805}, p16},  // Image1's (472, 402)
        {{55, 300}, 0},     // Image1's (27, 150): the row letters' band
        {{300, 47}, 0},     // Image1's (150, 23): the column numbers' band
        {{300, 806}, 0},    // Image1's (150, 403): below the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        form().document().set_current_sector(c6);
        QTest::mouseClick(&shown_window.map(), Qt::LeftButton, {}, c.at);
        QApplication::processEvents();
        EXPECT_EQ(form().document().current_sector(), c.sector == 0 ? c6 : c.sector);
    }
    // The page shows the sector picked, as after a click on Image1.
    QTest::mouseClick(&shown_window.map(), Qt::LeftButton, {}, centre_of_sector(d8) * 2);
    EXPECT_EQ(form().sector_page.GroupBox2->title(), "Sector: D8");
    EXPECT_TRUE(ui().log().empty());
}

// The map data is drawn at the zoom: the frame of the sector being edited stands where twice
// Image1's frame stands, twice as thick.
TEST_F(map_window_test, zoom_two_draws_the_same_sectors_at_twice_the_size) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    form().document().set_current_sector(d7);
    const QImage small = shown(*form().Image1);
    const QImage large = shown(shown_window.map());
    const sector_pixels s = pixels_of_sector(d7);
    const int y = s.top + 5;
    EXPECT_EQ(small.pixelColor(s.left + 1, y), current_colour);
    EXPECT_NE(small.pixelColor(s.left + 2, y), current_colour);
    EXPECT_EQ(large.pixelColor(2 * s.left, 2 * y), current_colour);
    EXPECT_EQ(large.pixelColor(2 * s.left + 3, 2 * y), current_colour);
    EXPECT_NE(large.pixelColor(2 * s.left + 4, 2 * y), current_colour);
    EXPECT_NE(large.pixelColor(2 * s.left - 1, 2 * y), current_colour);
    EXPECT_EQ(large.pixelColor(2 * s.right + 1, 2 * y), current_colour);
    EXPECT_FALSE(shows_colour(large, scaled(pixels_of_sector(c6), 2), current_colour));
}

// At a zoom between whole steps the frame of the sector under the pointer still leaves no
// pixel behind: what the screen shows after the pointer crossed sectors is a whole drawing.
TEST_F(map_window_test, the_pointer_frame_leaves_nothing_behind_at_a_zoom_of_one_and_a_half) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    press(shown_window, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(shown_window.zoom(), 1.5);
    map_view& map = shown_window.map();
    const auto on_screen = [&] {
        QApplication::processEvents();
        const QPoint corner = map.mapTo(&shown_window, QPoint(0, 0));
        const QSize visible = map.visibleRegion().boundingRect().size();
        return shown_window.screen()
            ->grabWindow(shown_window.winId(), corner.x(), corner.y(), visible.width(),
                         visible.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The whole map drawn again, with whatever lies over it as it is.
    const auto drawn_whole = [&] {
        map.update();
        return on_screen();
    };
    for (const int sector : {a1, c6, d7, c6, 2}) {
        const sector_pixels s = pixels_of_sector(sector);
        // Through the window system, to whatever lies under the pointer.
        const QPoint inside((s.left + s.right) * 3 / 4, (s.top + s.bottom) * 3 / 4);
        QTest::mouseMove(shown_window.windowHandle(), map.mapTo(&shown_window, inside));
        const QImage moved = on_screen();
        EXPECT_EQ(moved, drawn_whole()) << "after the pointer went to sector " << sector;
    }
}

// The map moving under a pointer that stands still (a scroll, a zoom) moves the frame and the
// caption to the sector now under it.
TEST_F(map_window_test, a_scroll_or_a_zoom_under_a_still_pointer_names_the_sector_now_under_it) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    shown_window.resize(700, 400);  // the map scrolls in it
    QApplication::processEvents();
    const auto* caption = shown_window.findChild<QLabel*>("MapWindowCaption");
    ASSERT_NE(caption, nullptr);
    const auto* area = shown_window.findChild<QScrollArea*>("MapWindowArea");
    ASSERT_NE(area, nullptr);
    const QPoint in_window = shown_window.map().mapTo(&shown_window, centre_of_sector(b2) * 2);
    QCursor::setPos(shown_window.mapToGlobal(in_window));
    QTest::mouseMove(shown_window.windowHandle(), in_window);
    QApplication::processEvents();
    ASSERT_TRUE(caption->text().endsWith("B2")) << caption->text().toStdString();

    const sector_pixels row_b = pixels_of_sector(b2);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() +
                                        2 * (row_b.bottom - row_b.top + 1));
    QApplication::processEvents();
    EXPECT_TRUE(caption->text().endsWith("C2")) << caption->text().toStdString();

    press(shown_window, Qt::Key_0, Qt::ControlModifier);
    const QPoint on_map =
        shown_window.map().map_point(shown_window.map().mapFromGlobal(QCursor::pos()));
    const int under = sector_at(on_map.x(), on_map.y());
    ASSERT_GT(under, 0) << "the pointer left the map";
    EXPECT_EQ(caption->text(),
              QString("Zoom 100 %    ") + QString::fromStdString(sector_name(under)));
}

TEST_F(map_window_test, zooms_by_steps_with_the_keys_and_ctrl_wheel_about_the_pointer) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    press(shown_window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 3);
    EXPECT_EQ(shown_window.map().size(), QSize(1419, 1215));
    press(shown_window, Qt::Key_Plus, Qt::ControlModifier);
    press(shown_window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 4) << "no step beyond the last";
    press(shown_window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 3);
    press(shown_window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 1);
    EXPECT_EQ(shown_window.map().size(), QSize(473, 405));
    press(shown_window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 1);

    // Ctrl+wheel over the map: the place of the map under the pointer stays under it, in a
    // window the map is larger than (a smaller map stands in the middle).
    shown_window.resize(500, 400);
    press(shown_window, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(shown_window.zoom(), 1.5);
    QWidget* viewport = shown_window.findChild<QScrollArea*>("MapWindowArea")->viewport();
    const QPoint pointer(viewport->width() / 3, viewport->height() / 3);
    const auto map_place = [&] {
        return QPointF(pointer - shown_window.map().pos()) / shown_window.zoom();
    };
    const QPointF before = map_place();
    const auto turn = [&](int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(pointer, viewport->mapToGlobal(pointer), {}, {0, angle}, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    };
    turn(120, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 2);
    EXPECT_NEAR(map_place().x(), before.x(), 1);
    EXPECT_NEAR(map_place().y(), before.y(), 1);
    turn(-120, Qt::ControlModifier);
    EXPECT_EQ(shown_window.zoom(), 1.5);
    turn(-120, {});
    EXPECT_EQ(shown_window.zoom(), 1.5) << "the wheel alone scrolls";
}

// A stroke of the type brush on the map window's map is a step of the one document, which the
// editor's map shows at once; an edit on the page shows at once in the map window.
TEST_F(map_window_test, a_change_in_either_window_shows_in_the_other) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    const QColor plains_tag = terrain_colour(look_of_type(plains_type).ground);
    ASSERT_FALSE(shows_colour(shown(*form().Image1), scaled(pixels_of_sector(b2), 1), plains_tag));

    // T picks the brush while the map window's map has the keyboard focus, as on Image1.
    press(shown_window, Qt::Key_T);
    EXPECT_TRUE(form().findChild<QAction*>("TypeBrushTool")->isChecked());
    auto* brush = shown_window.map().findChild<tool_layer*>();
    ASSERT_NE(brush, nullptr);
    ASSERT_TRUE(brush->isVisible());
    // Through the window system, to whatever lies under the pointer: the brush's layer.
    QWindow* screen = shown_window.windowHandle();
    const auto at = [&](int sector) {
        return shown_window.map().mapTo(&shown_window, centre_of_sector(sector) * 2);
    };
    QTest::mousePress(screen, Qt::LeftButton, {}, at(b2));
    QTest::mouseMove(screen, at(b3));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, at(b3));
    QApplication::processEvents();

    const editor_document& document = form().document();
    EXPECT_EQ(document.sector(b2).sector_type, plains_type);
    EXPECT_EQ(document.sector(b3).sector_type, plains_type);
    EXPECT_EQ(document.sector(c6).sector_type, water_type);
    EXPECT_EQ(document.current_sector(), a1) << "a stroke picks no sector";
    EXPECT_EQ(form().findChild<QAction*>("UndoData")->text(), "Undo Type Plains on 2 sectors");
    const QImage editor_map = shown(*form().Image1);
    EXPECT_TRUE(shows_colour(editor_map, scaled(pixels_of_sector(b2), 1), plains_tag));
    EXPECT_TRUE(shows_colour(editor_map, scaled(pixels_of_sector(b3), 1), plains_tag));
    EXPECT_TRUE(
        shows_colour(shown(shown_window.map()), scaled(pixels_of_sector(b2), 2), plains_tag));

    // Escape in the map window puts the brush away; the page's count of C6 shows there.
    press(shown_window, Qt::Key_Escape);
    EXPECT_TRUE(form().findChild<QAction*>("ChooseTool")->isChecked());
    EXPECT_FALSE(brush->isVisible());
    const QColor yellow = yellow_shirts_colour;
    ASSERT_FALSE(shows_colour(shown(shown_window.map()), scaled(pixels_of_sector(c6), 2), yellow));
    click_sector(form(), c6);
    type_into(form().sector_page.Edit4, "9");
    EXPECT_TRUE(shows_colour(shown(shown_window.map()), scaled(pixels_of_sector(c6), 2), yellow));
    // Undo from the map window takes back the page's edit.
    press(shown_window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.sector(c6).yellow_shirts, 0);
    EXPECT_TRUE(ui().log().empty());
}

TEST_F(map_window_test, keeps_its_size_place_and_zoom_in_the_users_settings_file) {
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& first = *opened;
    const QRect place(40, 50, 520, 380);
    first.setGeometry(place);
    press(first, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(first.zoom(), 3);
    first.close();

    const QString file = QString::fromStdString(config.path("hmktlx/editor.ini"));
    EXPECT_EQ(user_settings_file(), file);
    ASSERT_TRUE(QFileInfo::exists(file));
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_FALSE(settings.value("MapWindow/geometry").toByteArray().isEmpty());
    EXPECT_EQ(settings.value("MapWindow/zoom").toDouble(), 3);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path("editor.ini"))));

    // The next start opens it there.
    std::unique_ptr<test_window> next;
    start(next);
    map_window* reopened = open(*next->form);
    ASSERT_NE(reopened, nullptr);
    map_window& again = *reopened;
    EXPECT_EQ(again.geometry(), place);
    EXPECT_EQ(again.zoom(), 3);
    EXPECT_TRUE(next->ui->log().empty());
}

// A config folder that cannot be made is said once, with the file's name; the window works on.
TEST_F(map_window_test, a_settings_file_that_cannot_be_written_is_reported_once) {
    const std::string blocking = config.write_text("not-a-folder", "a file");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(blocking));
    map_window* opened = open();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    shown_window.close();
    shown_window.show();
    shown_window.close();
    ASSERT_EQ(ui().log().size(), 1u);
    EXPECT_EQ(ui().log()[0].what, scripted_interaction::kind::error);
    EXPECT_NE(ui().log()[0].text.find(blocking + "/hmktlx/editor.ini: cannot be written"),
              std::string::npos)
        << ui().log()[0].text;
}

// The map window's map has the editor's map keys as soon as the window opens: the arrows move
// the sector being edited, the page's values stored first, and the editor's window shows it;
// Shift and the arrows choose the rectangle from it.
TEST_F(map_window_test, arrows_in_the_map_window_move_the_sector_the_editor_shows) {
    type_into(form().sector_page.Edit4, "7");
    map_window* opened = open_active();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), &opened->map()) << "opened, its map has the keys";
    const editor_document& document = form().document();
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(document.current_sector(), b2);
    EXPECT_EQ(document.sector(a1).yellow_shirts, 7);
    EXPECT_EQ(form().sector_page.GroupBox2->title(), "Sector: B2");
    const sector_pixels s = pixels_of_sector(b2);
    EXPECT_EQ(shown(*form().Image1).pixelColor(s.left + 1, s.top + 5), current_colour);

    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(document.selection(), (std::set<int>{18, 19, 20, 34, 35, 36}));  // B2..C4
    EXPECT_EQ(document.current_sector(), b2);
    EXPECT_TRUE(shows_colour(shown(*form().Image1), scaled(pixels_of_sector(c4), 1),
                             selection_edge_colour));
    key(Qt::Key_Up);  // a plain arrow moves on and lets them go, as a plain click does
    EXPECT_EQ(document.current_sector(), a2);
    EXPECT_TRUE(document.selection().empty());

    // An invalid value on the page stops the move, as it stops a click.
    type_into(form().sector_page.Edit6, "300");
    key(Qt::Key_Right);
    EXPECT_EQ(document.current_sector(), a2);
    EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message_text(1)});
}

// On "Basic Settings" the arrows name the sector they reach in the window's caption, where the
// editor's map moves its hover label, and Enter moves the mine there as a click does.
TEST_F(map_window_test, on_the_basic_page_the_caption_names_the_sector_and_enter_moves_the_mine) {
    click_tab(form(), basic_settings_page);
    map_window* opened = open_active();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    const auto* caption = shown_window.findChild<QLabel*>("MapWindowCaption");
    ASSERT_NE(caption, nullptr);
    key(Qt::Key_Right);  // from the shown mine's sector, A1
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(caption->text(), "Zoom 200 %    B3");
    EXPECT_FALSE(form().Label26->isVisible());
    EXPECT_EQ(form().basic.Edit8->text(), "A1") << "no mine moves before Enter";
    EXPECT_EQ(form().document().basic().mines[1].column, 1);
    key(Qt::Key_Return);
    EXPECT_EQ(form().basic.Edit8->text(), "B3");
    EXPECT_EQ(form().document().basic().mines[1].column, 3);
    EXPECT_EQ(form().document().basic().mines[1].row, 2);

    // The pointer over the map names its own sector; once it is off the map, the keys' again.
    QTest::mouseMove(shown_window.windowHandle(),
                     shown_window.map().mapTo(&shown_window, centre_of_sector(d7) * 2));
    QApplication::processEvents();
    EXPECT_EQ(caption->text(), "Zoom 200 %    D7");
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(&shown_window.map(), &left);
    EXPECT_EQ(caption->text(), "Zoom 200 %    B3");
    // The name goes with the keyboard focus.
    ASSERT_TRUE(activate(form()));
    EXPECT_EQ(caption->text(), "Zoom 200 %");
    EXPECT_TRUE(ui().log().empty());
}

// At zoom 2 the keys' frame stands on the map window's pixels of the sector, twice Image1's,
// and a map larger than its window scrolls to keep it in sight. Tab goes from the map to its
// scrolled area and back, the frame showing as Tab reaches the map; brought to the front, the
// window gives its map the keys whatever had them there before.
TEST_F(map_window_test, at_zoom_two_the_key_frame_stands_on_the_zoomed_sector_and_in_sight) {
    form().document().set_current_sector(d7);
    map_window* opened = open_active();
    ASSERT_NE(opened, nullptr);
    map_window& shown_window = *opened;
    map_view& map = shown_window.map();
    ASSERT_EQ(shown_window.zoom(), 2);
    ASSERT_EQ(QApplication::focusWidget(), &map);
    const QImage without_frame = shown(map);
    auto* area = shown_window.findChild<QScrollArea*>("MapWindowArea");
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), area);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &map);
    const QImage with_frame = shown(map);
    QRect changed;
    for (int y = 0; y < with_frame.height(); ++y) {
        for (int x = 0; x < with_frame.width(); ++x) {
            if (with_frame.pixel(x, y) != without_frame.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    const QRect zoomed = scaled(pixels_of_sector(d7), 2);
    EXPECT_TRUE(zoomed.adjusted(-1, -1, 1, 1).contains(changed)) << "changed pixels only there";
    EXPECT_TRUE(changed.contains(zoomed.adjusted(1, 1, -1, -1))) << "round the whole sector";

    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), area);
    ASSERT_TRUE(activate(form()));
    ASSERT_TRUE(activate(shown_window));
    EXPECT_EQ(QApplication::focusWidget(), &map);

    shown_window.resize(520, 360);
    QApplication::processEvents();
    const auto in_sight = [&](int sector) {
        const QRect cell = scaled(pixels_of_sector(sector), 2).translated(map.pos());
        return area->viewport()->rect().contains(cell);
    };
    for (const auto& [pressed, times, reached] :
         {std::tuple{Qt::Key_Down, 12, p7}, std::tuple{Qt::Key_Right, 9, p16},
          std::tuple{Qt::Key_Up, 15, 16}, std::tuple{Qt::Key_Left, 15, a1}}) {
        for (int i = 0; i < times; ++i) {
            key(pressed);
        }
        EXPECT_EQ(form().document().current_sector(), reached);
        EXPECT_TRUE(in_sight(reached)) << sector_name(reached);
    }
    EXPECT_TRUE(ui().log().empty());
}

}  // namespace
