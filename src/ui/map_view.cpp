/*
 * Shows the map picture scaled to the widget and reports pointer moves and clicks as signals. A
 * scaled copy is kept, so painting only copies pixels.
 */
#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "overlay/map_strips.h"

map_view::map_view(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
}

void map_view::set_picture(const QImage& picture) {
    picture_ = picture;
    scale_picture();
    update();
}

void map_view::scale_picture() {
    // Scales from the full picture each time, so repeated resizing does not add up losses.
    drawn_ = stretched_map_picture(picture_, size());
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
    // The scaled copy has the widget's size, so one rectangle serves as both target and source.
    painter.drawImage(event->rect(), drawn_, event->rect());
}

void map_view::mouseMoveEvent(QMouseEvent* event) {
    emit pointer_moved(event->position().toPoint());
}

void map_view::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the widget after a drag is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(event->position().toPoint());
    }
}
