#pragma once

#include <QColor>
#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

// The values the map's tools set, as the context menu offers them: the way values grouped by
// the kind of way the overlay draws them as, and the sector types grouped by the ground their
// tags are coloured by, each group in the overlay's colour for it. One value of each list is
// checked; picking another calls `picked` with it.
using value_picked = std::function<void(std::uint8_t value)>;
QMenu* way_value_menu(QWidget* parent, std::uint8_t checked, const value_picked& picked);
QMenu* type_value_menu(QWidget* parent, std::uint8_t checked, const value_picked& picked);

// The colour a stroke shows in under way: the way's kind, the type's ground.
QColor way_value_colour(std::uint8_t way);
QColor type_value_colour(std::uint8_t type);
