#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

map_view::map_view(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void map_view::set_picture(const QImage& picture) {
    picture_ = picture;
    scale_picture();
    update();
}

// Stretched once, smoothly, straight to the screen's pixels: on a screen with a pixel ratio
// above 1 the picture is not stretched to the control first and then again by the painter.
void map_view::scale_picture() {
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || size().isEmpty()) {
        drawn_ = QImage();
        return;
    }
    drawn_ = picture_.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_RGB32);
    drawn_.setDevicePixelRatio(ratio);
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
    // The window went to a screen of another pixel ratio.
    if (drawn_.devicePixelRatio() != devicePixelRatioF()) {
        scale_picture();
    }
    const qreal ratio = drawn_.devicePixelRatio();
    const QRectF target(event->rect());
    painter.drawImage(target, drawn_, QRectF(target.topLeft() * ratio, target.size() * ratio));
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

// A black strip of the given size in the window's pixels, drawn at the pixel ratio.
QImage black_strip(int width, int height, qreal pixel_ratio) {
    QImage strip(QSize(width, height) * pixel_ratio, QImage::Format_RGB32);
    strip.setDevicePixelRatio(pixel_ratio);
    strip.fill(Qt::black);
    return strip;
}

QFont strip_font() {
    QFont font;
    font.setBold(true);
    font.setPixelSize(12);
    return font;
}

}  // namespace

QImage column_number_strip(qreal pixel_ratio) {
    QImage strip = black_strip(471, 21, pixel_ratio);
    QPainter painter(&strip);
    painter.setFont(strip_font());
    painter.setPen(Qt::white);
    for (int column = 1; column <= 16; ++column) {
        const int centre = static_cast<int>(27.8 * column + 10);
        painter.drawText(QRect(centre - 14, 0, 28, 21), Qt::AlignCenter, QString::number(column));
    }
    return strip;
}

QImage row_letter_strip(qreal pixel_ratio) {
    QImage strip = black_strip(24, 404, pixel_ratio);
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

strip_label::strip_label(drawing draw, QWidget* parent) : QLabel(parent), draw_(draw) {
    setPixmap(QPixmap::fromImage(draw_(devicePixelRatioF())));
}

void strip_label::paintEvent(QPaintEvent* event) {
    if (pixmap().devicePixelRatio() != devicePixelRatioF()) {
        setPixmap(QPixmap::fromImage(draw_(devicePixelRatioF())));
    }
    QLabel::paintEvent(event);
}
