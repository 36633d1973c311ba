#pragma once

#include <QLabel>

#include "editor/form/qt_text.h"
#include "lib/grid/sector_grid.h"

// Label26 at its place, naming the sector: where the pointer is, or the sector the map's keys
// have reached.
inline void show_hover_label(QLabel& label, const hover_label_place& place) {
    label.setText(to_qt(place.caption));
    label.adjustSize();
    label.move(place.left, place.top);
    label.show();
}
