/*
 * Builds the menus that offer the sector type values in coloured submenus, and gives the colour
 * belonging to a single value. Both menus share one path: the values are sorted into groups by a
 * property of their look, empty groups go, and each remaining group becomes a submenu. They differ
 * only in the property used, the kind of way or the ground. The colour functions use the same
 * look, so a stroke matches the submenu its value came from.
 */
#include "editor/map/tool_values.h"

#include <QActionGroup>
#include <QMenu>
#include <string>
#include <vector>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "editor/form/qt_text.h"
#include "editor/form/way_kind_swatches.h"
#include "lib/map/sector_types.h"

namespace {

struct value_group {
    QString name;
    QColor colour;
    std::vector<std::uint8_t> values;
};

// The word must have at least one letter, since the first is replaced without a check.
QString capitalised(const char* word) {
    QString text = QString::fromLatin1(word);
    text[0] = text[0].toUpper();
    return text;
}

// The 39 values, each in the group `group_of` gives it, the groups in their own order and
// named and coloured as `look` says; a group without a value is left out.
template <typename Group, typename GroupOf, typename Look>
std::vector<value_group> groups_of(int count, GroupOf group_of, Look look) {
    // One entry is made for each group number first, so that a group's number is its index below:
    // a value of group 2 goes to groups[2]. This needs every result of `group_of` to lie below
    // `count`.
    std::vector<value_group> groups;
    for (int group = 0; group < count; ++group) {
        const auto [name, colour] = look(static_cast<Group>(group));
        groups.push_back({capitalised(name), colour, {}});
    }
    for (std::size_t value = 0; value < sector_type_names.size(); ++value) {
        const auto group = static_cast<std::size_t>(group_of(static_cast<std::uint8_t>(value)));
        groups[group].values.push_back(static_cast<std::uint8_t>(value));
    }
    // Removing empty groups shifts the indexes, so it has to wait until all values are placed.
    std::erase_if(groups, [](const value_group& group) { return group.values.empty(); });
    return groups;
}

QMenu* grouped_menu(QWidget* parent, const std::vector<value_group>& groups, std::uint8_t checked,
                    const value_picked& picked) {
    auto* menu = new QMenu(parent);
    // One action group spans all submenus, so a single item is checked in the whole menu. The menu
    // owns the group, the submenus and the items, and they go with it.
    auto* choice = new QActionGroup(menu);
    for (const value_group& group : groups) {
        QMenu* submenu = menu->addMenu(colour_swatch(group.colour), group.name);
        for (const std::uint8_t value : group.values) {
            QAction* item = submenu->addAction(to_qt(sector_type_names[value]));
            item->setCheckable(true);
            item->setChecked(value == checked);
            item->setActionGroup(choice);
            // The callback is copied into the connection, so the caller's own may be gone by the
            // time an item is picked. Checking an item above does not trigger it.
            QObject::connect(item, &QAction::triggered, menu, [picked, value] { picked(value); });
        }
    }
    return menu;
}

}  // namespace

QMenu* way_value_menu(QWidget* parent, std::uint8_t checked, const value_picked& picked) {
    const auto kinds = groups_of<way_kind>(
        way_kind_count, [](std::uint8_t value) { return look_of_type(value).kind; },
        [](way_kind kind) {
            return std::pair{way_kind_name(kind), way_colour(kind)};
        });
    return grouped_menu(parent, kinds, checked, picked);
}

QMenu* type_value_menu(QWidget* parent, std::uint8_t checked, const value_picked& picked) {
    const auto grounds = groups_of<terrain>(
        terrain_count, [](std::uint8_t value) { return look_of_type(value).ground; },
        [](terrain ground) {
            return std::pair{terrain_name(ground), terrain_colour(ground)};
        });
    return grouped_menu(parent, grounds, checked, picked);
}

QColor way_value_colour(std::uint8_t way) {
    return way_colour(look_of_type(way).kind);
}

QColor type_value_colour(std::uint8_t type) {
    return terrain_colour(look_of_type(type).ground);
}
