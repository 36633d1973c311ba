#pragma once

#include <functional>

class QAbstractItemDelegate;
class QComboBox;
class QObject;

// Draws the items of a list; made for the list that shows them, its parent.
using item_look = std::function<QAbstractItemDelegate*(QObject* parent)>;

// The editable box offers, as the user types, the items of its list that hold the text typed,
// letters a..z taken as A..Z, in a list under the box: first those that begin with it, then
// those that hold it further in ("SAM site", then "Woods, SAM site" for "sam"). The first of them
// (or the one the text names whole) stands chosen, so that Enter or Tab takes it; a click takes
// another. Until one is taken the box holds exactly what was typed; a taken item reaches the box as
// when picked from the box's own list, with the box's `textActivated`. The offered items are
// drawn by `look`, where given, as the box's own list may draw them.
void complete_from_list(QComboBox* box, const item_look& look = {});
