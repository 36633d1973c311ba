#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the window stands on a screen's available area: at its designed place when the whole
// window fits there, otherwise centred, and never with its top-left corner (the caption and
// its close button) off the area.
QPoint window_position(const QRect& available, const QSize& window);

// The client size of a window whose `designed` layout scrolls inside `room`: the room, but no
// more than the layout and the scroll bars (each `scroll_bar_extent` thick) that it needs.
QSize scrolling_size(const QSize& designed, const QSize& room, int scroll_bar_extent);

// Where the window with its frame does not fit the available area, its controls move, as
// they stand, onto one canvas of the designed size in a scroll area that fills the window,
// and the window takes the area. Where it fits, nothing changes. The window's own size is
// the designed one; its controls are its direct children.
void fit_into(QWidget& window, const QRect& available);

// Fits the window to the screen that holds its designed place and puts it there.
void fit_to_screen(QWidget& window);
