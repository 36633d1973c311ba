#include "draw/picture_reduction.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>

#include "draw/map_strips.h"
#include "support/image_difference.h"

namespace {

// An 8-bit picture of smooth gradients with fine noise on them, its colour table distinct in
// red, green and blue and smooth: where a picture has a sharp edge, stretches that differ in
// the last fraction of a source pixel differ there, as any two smooth stretches do.
QImage indexed_picture(int width, int height) {
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = qRgb(i, 255 - i, i / 2 + 60);
    }
    picture.setColorTable(table);
    unsigned noise = 5;
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            row[x] = static_cast<uchar>(x * 180 / width + y * 60 / height + (noise >> 28));
        }
    }
    return picture;
}

TEST(picture_reduction, averages_each_block_including_the_smaller_ones_at_the_edges) {
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            picture.setPixel(x, y, qRgb(10 * x + y, 100 + x, 200 - 20 * y));
        }
    }
    for (const QImage& source :
         {picture, picture.convertToFormat(QImage::Format_RGB888),
          picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)}) {
        SCOPED_TRACE(source.format());
        const QImage reduced = reduced_by_blocks(source, QSize(2, 2));
        ASSERT_EQ(reduced.size(), QSize(3, 2));
        for (int by = 0; by < 2; ++by) {
            for (int bx = 0; bx < 3; ++bx) {
                int sums[3] = {};
                int count = 0;
                for (int y = 2 * by; y < std::min(3, 2 * by + 2); ++y) {
                    for (int x = 2 * bx; x < std::min(5, 2 * bx + 2); ++x) {
                        const QRgb p = source.pixel(x, y);
                        sums[0] += qRed(p);
                        sums[1] += qGreen(p);
                        sums[2] += qBlue(p);
                        ++count;
                    }
                }
                const QRgb got = reduced.pixel(bx, by);
                EXPECT_EQ(qRed(got), (sums[0] + count / 2) / count) << bx << "," << by;
                EXPECT_EQ(qGreen(got), (sums[1] + count / 2) / count) << bx << "," << by;
                EXPECT_EQ(qBlue(got), (sums[2] + count / 2) / count) << bx << "," << by;
            }
        }
    }
}

TEST(picture_reduction, factors_keep_the_picture_at_least_twice_the_size_and_blocks_bounded) {
    EXPECT_EQ(reduction_factors(QSize(640, 480), QSize(473, 405)), QSize(1, 1));
    EXPECT_EQ(reduction_factors(QSize(4096, 4096), QSize(473, 405)), QSize(4, 5));
    EXPECT_EQ(reduction_factors(QSize(16384, 16384), QSize(946, 810)), QSize(8, 10));
    EXPECT_EQ(reduction_factors(QSize(16384, 100), QSize(473, 405)), QSize(17, 1));
    // A block's sum has room for at most 8192 pixels.
    const QSize huge = reduction_factors(QSize(65535, 65535), QSize(1, 1));
    EXPECT_LE(huge.width() * huge.height(), 8192);
    EXPECT_EQ(reduction_factors(QSize(4096, 4096), QSize()), QSize(1, 1));
}

// The map area's picture made through the blocks looks as Qt's smooth stretch of the whole
// picture does, to a step or two of each colour.
TEST(picture_reduction, a_large_picture_is_stretched_as_qt_stretches_the_whole) {
    const QImage picture = indexed_picture(2100, 1900);
    const QSize map_area(473, 405);
    const QImage shown = stretched_map_picture(picture, map_area);
    const QImage whole = picture.convertToFormat(QImage::Format_RGB32)
                             .scaled(map_area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(shown.size(), map_area);
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    EXPECT_LE(largest_difference(shown, whole), 3);
}

}  // namespace
