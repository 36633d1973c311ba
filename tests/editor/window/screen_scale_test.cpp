#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "editor/window/screen_fit.h"
#include "lib/grid/sector_grid.h"
#include "support/program_files.h"
#include "support/test_window.h"

// Run once for each scale factor of the screen (QT_SCALE_FACTOR) on offscreen screens of
// several sizes: where the window does not fit, its layout scrolls inside the screen's area.

namespace {

const QSize designed_size(840, 611);

qreal scale_factor() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

QScrollArea* scroll_area_of(QWidget& window) {
    return window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// The controls the window was designed with, wherever they stand now.
std::vector<QWidget*> design_controls(QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!widget->isWindow() && !name.isEmpty() && !name.startsWith("qt_")) {
            controls.push_back(widget);
        }
    }
    return controls;
}

// The widgets the Tab key passes through, in order, from `first` round to it again.
std::vector<QWidget*> tab_chain(QWidget* first) {
    std::vector<QWidget*> chain;
    QWidget* widget = first;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() < 1000);
    return chain;
}

// The pointer moved to `at` over `control`; sent to it, as the window's position on a scaled
// offscreen screen is not where the test's own pointer would reach it.
void move_pointer(QWidget* control, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

// Scrolls until `area` of the canvas (its whole, when the view is large enough) is in view;
// true when it then lies whole in the view and `expected` is what stands at its middle.
bool shows_whole(QScrollArea& scroller, QRect area, QWidget* expected) {
    const QWidget* canvas = scroller.widget();
    scroller.ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 1,
                           area.height() / 2 + 1);
    const QRect in_view(canvas->mapTo(scroller.viewport(), area.topLeft()), area.size());
    if (!scroller.viewport()->rect().contains(in_view)) {
        return false;
    }
    QWidget* window = scroller.window();
    return expected == nullptr ||
           window->childAt(scroller.viewport()->mapTo(window, in_view.center())) == expected;
}

// Whether a picture of the map, taken at pixel ratio 2, holds detail finer than the window's
// pixels: drawn at the screen's pixels, some 2 x 2 block of it is not of one colour. Drawn at
// the window's pixels and blown up by the painter, every block is.
bool has_detail_finer_than_window_pixels(const QImage& picture) {
    for (int y = 0; y + 1 < picture.height(); y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb corner = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != corner || picture.pixel(x, y + 1) != corner ||
                picture.pixel(x + 1, y + 1) != corner) {
                return true;
            }
        }
    }
    return false;
}

class screen_scale : public ::testing::Test {
  protected:
    void SetUp() override {
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        // A map picture of hard edges: black and white squares.
        QImage squares(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                squares.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
            }
        }
        ASSERT_TRUE(squares.save(QString::fromStdString(dir.path("tlx_map.bmp")), "BMP"));
        window = std::make_unique<test_window>(dir.prefix());
        form().show();
        ASSERT_TRUE(form().init());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        ASSERT_DOUBLE_EQ(form().devicePixelRatioF(), scale_factor()) << "the scale is in force";
    }
    TForm1& form() { return *window->form; }

    temp_dir dir;
    std::unique_ptr<test_window> window;
};

TEST_F(screen_scale, the_window_stands_whole_on_the_screen) {
    const QRect available = form().screen()->availableGeometry();
    const QRect frame = form().frameGeometry();
    const QSize frame_extra = frame.size() - form().size();
    EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y();
    const bool fits = available.width() >= designed_size.width() + frame_extra.width() &&
                      available.height() >= designed_size.height() + frame_extra.height();
    if (fits) {
        EXPECT_EQ(form().size(), designed_size) << "the layout keeps its pixels";
        EXPECT_EQ(scroll_area_of(form()), nullptr);
        EXPECT_EQ(form().Image1->parentWidget(), &form()) << "the controls stand on the window";
    } else {
        ASSERT_NE(scroll_area_of(form()), nullptr);
        // The window takes the area in each direction the layout does not fit.
        if (available.height() < designed_size.height() + frame_extra.height()) {
            EXPECT_EQ(frame.height(), available.height());
        }
        if (available.width() < designed_size.width() + frame_extra.width()) {
            EXPECT_EQ(frame.width(), available.width());
        }
        EXPECT_EQ(scroll_area_of(form())->widget()->size(), designed_size);
    }
    if (available.contains(QRect(QPoint(111, 43), frame.size()))) {
        EXPECT_EQ(frame.topLeft(), QPoint(111, 43));
    } else {
        // Centred on the area; the window is placed before the system gives it its frame, so
        // the frame may stand off the middle by its own thickness.
        EXPECT_LE(std::abs((frame.left() - available.left()) - (available.right() - frame.right())),
                  frame_extra.width() + 1);
        EXPECT_LE(std::abs((frame.top() - available.top()) - (available.bottom() - frame.bottom())),
                  frame_extra.height() + 1);
    }
}

TEST_F(screen_scale, every_control_can_be_scrolled_into_view) {
    QScrollArea* scroller = scroll_area_of(form());
    if (scroller == nullptr) {
        GTEST_SKIP() << "the window fits: nothing scrolls";
    }
    const QWidget* canvas = scroller->widget();
    // The file row of the map data, wanted whole at once: Open, Load defaults, Save, Save As.
    QRect file_row;
    for (QPushButton* button : {form().Button5, form().Button6, form().Button7, form().Button8}) {
        file_row |= QRect(button->mapTo(canvas, QPoint()), button->size());
    }
    EXPECT_TRUE(shows_whole(*scroller, file_row, nullptr));
    for (int page = 0; page < form().PageControl1->count(); ++page) {
        form().PageControl1->setCurrentIndex(page);
        for (QWidget* control : design_controls(form())) {
            if (!control->isVisible()) {
                continue;
            }
            const QRect area(control->mapTo(canvas, QPoint()), control->size());
            const QSize view = scroller->viewport()->size();
            if (area.width() <= view.width() && area.height() <= view.height()) {
                EXPECT_TRUE(shows_whole(*scroller, area, nullptr))
                    << control->objectName().toStdString();
            } else {
                // Larger than the view: each of its corners comes into view.
                for (const QPoint corner : {area.topLeft(), area.bottomRight()}) {
                    EXPECT_TRUE(shows_whole(*scroller, QRect(corner, QSize(1, 1)), nullptr))
                        << control->objectName().toStdString();
                }
            }
        }
    }
    // A button in view is the one the pointer finds there.
    form().PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(shows_whole(*scroller,
                            QRect(form().Button7->mapTo(canvas, QPoint()), form().Button7->size()),
                            form().Button7));
}

// The window of the designed size made to scroll in a small area keeps what it did: the focus
// order, the map's keys with the label they place, the label over the map under the pointer.
TEST_F(screen_scale, the_scrolling_layout_keeps_the_keys_and_labels) {
    if (scroll_area_of(form()) != nullptr) {
        GTEST_SKIP() << "already scrolling: the designed window is tried on the larger screens";
    }
    const std::vector<QWidget*> designed_chain = tab_chain(form().Button12);
    // The controls with their fonts, those under the group boxes' style sheet among them.
    const std::vector<QWidget*> controls = design_controls(form());
    std::vector<QFont> fonts;
    for (QWidget* control : controls) {
        fonts.push_back(control->font());
    }
    fit_into(form(), QRect(0, 0, 600, 400));
    QScrollArea* scroller = scroll_area_of(form());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(form().frameGeometry().size(), QSize(600, 400));
    EXPECT_EQ(tab_chain(form().Button12), designed_chain);
    EXPECT_EQ(form().Label26->parentWidget(), form().Image1->parentWidget());
    EXPECT_FALSE(form().Label26->isVisible());
    EXPECT_TRUE(form().Memo2->isVisible());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->font(), fonts[i]) << controls[i]->objectName().toStdString();
    }

    // Tab reaches the map; the arrows move the label the keys place, over the map.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    form().Button12->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < 100 && QApplication::focusWidget() != form().Image1;
         ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), form().Image1);
    QTest::keyClick(form().Image1, Qt::Key_Right);
    QTest::keyClick(form().Image1, Qt::Key_Down);
    EXPECT_TRUE(form().Label26->isVisible());
    EXPECT_EQ(form().Label26->text(), "B2");
    EXPECT_TRUE(form().Image1->geometry().contains(form().Label26->geometry()));

    // The pointer over sector C4 puts the label there; over the help box it goes.
    scroller->ensureVisible(0, 0);
    const QPoint pointer = centre_of_sector(36);
    move_pointer(form().Image1, pointer);
    EXPECT_EQ(form().Label26->text().toStdString(),
              hover_label_at(pointer.x(), pointer.y())->caption);
    EXPECT_TRUE(form().Label26->isVisible());
    scroller->ensureWidgetVisible(form().Memo2);
    move_pointer(form().Memo2->viewport(), QPoint(5, 5));
    EXPECT_FALSE(form().Label26->isVisible());
}

TEST_F(screen_scale, strips_and_map_are_drawn_at_the_screens_pixels) {
    const qreal ratio = scale_factor();
    for (QLabel* strip : {form().Image2, form().Image3}) {
        const QPixmap drawn = strip->pixmap();
        EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ratio);
        EXPECT_EQ(drawn.size(), (strip->size() * ratio)) << "the whole strip, at the ratio";
    }
    if (ratio != 2.0) {
        return;
    }
    EXPECT_TRUE(has_detail_finer_than_window_pixels(form().Image1->grab().toImage()))
        << "the map picture is stretched once, to the screen's pixels";
}

TEST(window_position, designed_place_where_the_window_fits_else_centred) {
    const QSize window(840, 611);
    const struct {
        QRect available;
        QPoint expected;
    } cases[] = {
        {{0, 0, 1024, 768}, {111, 43}},     {{60, 0, 964, 768}, {111, 43}},
        {{0, 0, 900, 700}, {30, 44}},       {{200, 0, 1000, 800}, {280, 94}},
        {{0, 60, 1280, 640}, {220, 74}},    {{0, 0, 640, 480}, {0, 0}},
        {{1920, 0, 1280, 800}, {2140, 94}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window_position(c.available, window), c.expected)
            << c.available.x() << "," << c.available.y() << " " << c.available.width() << "x"
            << c.available.height();
    }
}

TEST(scrolling_size, the_room_but_no_more_than_the_layout_and_its_bars) {
    const QSize layout(840, 611);
    const struct {
        QSize room;
        QSize expected;
    } cases[] = {
        {{853, 500}, {853, 500}},   // too low, and too narrow with the bar down the side
        {{1000, 500}, {855, 500}},  // too low only: as wide as the layout and its bar
        {{700, 900}, {700, 626}},   // too narrow only
        {{845, 600}, {845, 600}},   // the bar down the side makes it too narrow
        {{500, 300}, {500, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrolling_size(layout, c.room, 15), c.expected)
            << c.room.width() << "x" << c.room.height();
    }
}

}  // namespace
