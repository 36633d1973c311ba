#include "editor/window/group_box_style.h"

#include <QGroupBox>

namespace {

// The frame starts 6 pixels down, through the 11-pixel title, and breaks off around the title.
const char* const frame_through_title = R"(
QGroupBox {
    border: 1px solid palette(mid);
    border-radius: 2px;
    margin-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 6px;
    padding: 0px 2px;
}
)";

}  // namespace

void frame_group_boxes(QWidget& window) {
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        box->setStyleSheet(frame_through_title);
    }
}
