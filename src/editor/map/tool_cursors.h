#pragma once

#include <QCursor>

#include "editor/map/tool_layer.h"

// The pointer over the map while a tool is in use: a cross whose middle is the point that
// picks the sector, with a small sign of the tool beside it (a way, a brush's square, a
// bucket). "Choose" keeps the page's own pointer.
QCursor tool_cursor(map_tool tool);
