#pragma once

class QWidget;

// The group boxes of the window draw their frame line through the middle of their title, as the
// window was designed, so that the line and the title keep clear of the captions and fields
// placed 16 pixels down inside each box.
void frame_group_boxes(QWidget& window);
