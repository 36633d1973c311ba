#include "editor/form/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "draw/map_strips.h"
#include "lib/grid/sector_grid.h"

map_view::map_view(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void map_view::set_picture(const QImage& picture) {
    picture_ = picture;
    scale_picture();
    update();
    emit picture_changed();
}

void map_view::set_zoom(qreal zoom) {
    zoom_ = zoom;
    resize(qRound(map_image_width * zoom), qRound(map_image_height * zoom));
}

QPoint map_view::map_point(QPointF at) const {
    // At its designed size the view takes the point as Qt gives it, as the map always has.
    if (zoom_ == 1) {
        return at.toPoint();
    }
    return {static_cast<int>(std::floor(at.x() / zoom_)),
            static_cast<int>(std::floor(at.y() / zoom_))};
}

QRect map_view::view_pixels(const sector_pixels& cell) const {
    // The first pixel of the view that map_point takes to `pixel` or beyond.
    const auto first = [this](int pixel) { return static_cast<int>(std::ceil(pixel * zoom_)); };
    return {QPoint(first(cell.left), first(cell.top)),
            QPoint(first(cell.right + 1) - 1, first(cell.bottom + 1) - 1)};
}

// Stretched once, smoothly, straight to the screen's pixels: on a screen with a pixel ratio
// above 1 the picture is not stretched to the control first and then again by the painter.
void map_view::scale_picture() {
    const qreal ratio = devicePixelRatioF();
    drawn_ = stretched_map_picture(picture_, size() * ratio);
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

void map_view::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_at_ = map_point(event->position());
    }
}

void map_view::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = map_point(event->position());
    emit pointer_moved(at);
    if ((event->buttons() & Qt::LeftButton) && rect().contains(event->position().toPoint())) {
        emit dragged(pressed_at_, at);
    }
}

void map_view::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = map_point(event->position());
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!rect().contains(event->position().toPoint())) {
        emit released_off_map();
        return;
    }
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (modifiers != Qt::NoModifier) {
        emit modified_click(at, modifiers);
    } else {
        emit clicked(at);
    }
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
