/*
 * Checks that group boxes draw neither frame nor title where their direct children stand. Each box
 * is painted without its children, its commonest colour is taken as the background, and every
 * child's area is searched for pixels of another colour.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QMap>

#include "support/program_files.h"
#include "support/test_window.h"

namespace {

// The box alone, its frame and title, without its contents.
QImage box_alone(QGroupBox* box) {
    QImage picture(box->size(), QImage::Format_RGB32);
    // Leaving out DrawChildren keeps the children's own pixels from counting as crossings.
    box->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return picture;
}

QRgb most_common_colour(const QImage& picture) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the smaller colour value wins, since QMap iterates in key order; an empty
        // picture gives 0.
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return common;
}

TEST(group_boxes, no_frame_line_or_title_crosses_a_caption_or_field) {
    temp_dir dir;
    write_minimal_program_files(dir);
    test_window window(dir.prefix());
    TForm1& form = *window.form;
    form.show();
    ASSERT_TRUE(form.init());
    for (QGroupBox* box :
         {form.GroupBox1, form.GroupBox3, form.GroupBox4, form.sector_page.GroupBox2}) {
        const QImage alone = box_alone(box);
        const QRgb background = most_common_colour(alone);
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Child geometry is in the box's coordinates, the same as the picture's; clipping
            // keeps pixel() inside the image.
            const QRect area = child->geometry() & alone.rect();
            int crossed = 0;
            // The bounds are inclusive because QRect::bottom() is top + height - 1.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    crossed += alone.pixel(x, y) != background ? 1 : 0;
                }
            }
            EXPECT_EQ(crossed, 0) << box->title().toStdString() << ": "
                                  << child->metaObject()->className() << " at " << child->x() << ","
                                  << child->y();
        }
    }
}

}  // namespace
