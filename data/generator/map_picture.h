#pragma once

#include <QImage>

#include "world.h"

// tlx_map.bmp: the world as a map at the size of the window's map area. Each sector is
// coloured by its ground, with rivers, roads, shores, the special places, the mines and the
// town names where they fit; the bands under the strips of column numbers and row letters,
// and the pixels below the last row, stay one plain colour. Needs a QGuiApplication for the
// font of the names.
QImage draw_map_picture(const world& w);
