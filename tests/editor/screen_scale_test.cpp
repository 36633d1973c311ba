#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>

#include "editor/window/screen_fit.h"
#include "support/program_files.h"
#include "support/test_window.h"

// Run once for each scale factor of the screen (QT_SCALE_FACTOR), on an offscreen screen of
// 1800 x 1400 pixels: at 2 the window no longer fits at its designed place.

namespace {

qreal scale_factor() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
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
    EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y();
    if (available.contains(QRect(QPoint(111, 43), frame.size()))) {
        EXPECT_EQ(frame.topLeft(), QPoint(111, 43));
    } else {
        // Centred on the area; the window is placed before the system gives it its frame, so
        // the frame may stand off the middle by its own thickness.
        const QSize frame_extra = frame.size() - form().size();
        EXPECT_LE(std::abs((frame.left() - available.left()) - (available.right() - frame.right())),
                  frame_extra.width() + 1);
        EXPECT_LE(std::abs((frame.top() - available.top()) - (available.bottom() - frame.bottom())),
                  frame_extra.height() + 1);
    }
    EXPECT_EQ(form().size(), QSize(840, 611)) << "the layout keeps its pixels";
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

}  // namespace
