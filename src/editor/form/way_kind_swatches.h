#pragma once

#include <QIcon>

class QAbstractItemDelegate;
class QComboBox;
class QObject;

// Each item of a way box (items named by type value, in value order) shows before its name a
// small swatch in the colour the map overlay draws that kind of way in. The box's own field
// shows the text alone, as before.
void show_way_kinds(QComboBox* box);

// How the items of a way box are drawn, swatch and name, in any list of them.
QAbstractItemDelegate* way_kind_look(QObject* parent);

// A small square of the colour with a dark edge, as the items show it.
QIcon colour_swatch(const QColor& colour);
