#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/window_fonts.h"

map_view::map_view(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void map_view::set_picture(const QImage& picture) {
    picture_ = picture;
    scale_picture();
    update();
}

void map_view::scale_picture() {
    drawn_ = picture_.isNull() || size().isEmpty()
                 ? QImage()
                 : picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
}

void map_view::resizeEvent(QResizeEvent*) {
    scale_picture();
}

void map_view::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (drawn_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(event->rect(), drawn_, event->rect());
}

void map_view::mouseMoveEvent(QMouseEvent* event) {
    emit pointer_moved(event->position().toPoint());
}

void map_view::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(event->position().toPoint());
    }
}

namespace {

QImage black_strip(int width, int height) {
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::black);
    return strip;
}

}  // namespace

QImage column_number_strip() {
    QImage strip = black_strip(471, 21);
    QPainter painter(&strip);
    painter.setFont(strip_font());
    painter.setPen(Qt::white);
    for (int column = 1; column <= 16; ++column) {
        const int centre = static_cast<int>(27.8 * column + 10);
        painter.drawText(QRect(centre - 14, 0, 28, 21), Qt::AlignCenter, QString::number(column));
    }
    return strip;
}

QImage row_letter_strip() {
    QImage strip = black_strip(24, 404);
    QPainter painter(&strip);
    painter.setFont(strip_font());
    painter.setPen(Qt::white);
    for (int row = 1; row <= 16; ++row) {
        const int centre = 24 * row + 8;
        painter.drawText(QRect(0, centre - 10, 24, 20), Qt::AlignCenter,
                         QString(QChar(u'A' + row - 1)));
    }
    return strip;
}
