/*
 * Draws the pointer picture for a map tool on a transparent square, first the cross and then the
 * tool's sign, and makes a cursor whose hot spot is the middle of the cross.
 */
#include "editor/map/tool_cursors.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The cross is centred on 8, not 12, so its arms run from 1 to 15 and leave the lower right corner
// for the sign.
constexpr int size = 24;
constexpr int middle = 8;

void paint_cross(QPainter& painter) {
    // The wide white lines go first and the thin black ones over them, which leaves a white edge
    // visible on dark ground.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, {QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(middle, 1, middle, 2 * middle - 1);
        painter.drawLine(1, middle, 2 * middle - 1, middle);
    }
}

// The tool's sign in the corner below and right of the cross.
void paint_sign(QPainter& painter, map_tool tool) {
    painter.setPen(QPen(Qt::black, 1));
    switch (tool) {
        case map_tool::way_path:
            painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(13, 22, 22, 13);
            painter.setPen(QPen(QColor(255, 221, 0), 2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(13, 22, 22, 13);
            return;
        case map_tool::type_brush:
            painter.setBrush(QColor(40, 160, 60));
            painter.drawRect(13, 13, 9, 9);
            return;
        case map_tool::fill:
            painter.setBrush(Qt::white);
            painter.drawRect(12, 14, 8, 8);
            painter.setBrush(QColor(40, 120, 255));
            painter.drawEllipse(19, 11, 4, 6);
            return;
        case map_tool::choose:
            return;
    }
}

}  // namespace

QCursor tool_cursor(map_tool tool) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint_cross(painter);
    paint_sign(painter, tool);
    painter.end();
    // The hot spot must stay the point where the arms cross, or clicks would land beside it.
    return QCursor(picture, middle, middle);
}
