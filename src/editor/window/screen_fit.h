#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the window stands on a screen's available area: at its designed place when the whole
// window fits there, otherwise centred, and never with its top-left corner (the caption and
// its close button) off the area.
QPoint window_position(const QRect& available, const QSize& window);

// Puts the window there on the screen that holds its designed place.
void place_on_screen(QWidget& window);
