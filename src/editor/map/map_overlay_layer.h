#pragma once

#include <string>
#include <vector>

#include "editor/map/map_data_layer.h"

class QAction;
class QMenu;
struct editor_parts;

// The map data drawn over the map picture: a layer on Image1, under the strips and the hover
// label, that lets every click and pointer move through to the map. It is off at start-up,
// and while it is off the window is exactly as designed. The map's context menu (right
// button) and Ctrl+M switch it; the menu also holds the legend.
class map_overlay_layer : public map_data_layer {
    Q_OBJECT
  public:
    explicit map_overlay_layer(const editor_parts& parts);

    // "Show map data": checkable, with its shortcut; the window and the context menu hold it.
    QAction* switch_action() const { return switch_; }
    // "Light map data": checkable.
    QAction* light_action() const { return light_; }
    QMenu* context_menu() const { return menu_; }
    // Puts an entry among the menu's entries that say how the map is shown, under "Light map
    // data".
    void add_view_entry(QAction* entry);

  private:
    QAction* switch_;
    QAction* light_;  // no veil and no tags: the picture's own names stay readable
    QMenu* menu_;
};

// Puts the layer over the map and binds its menu and shortcut.
map_overlay_layer* add_map_overlay(const editor_parts& parts);

// The lines that name the context menu and the shortcut on the "Information" page.
std::vector<std::string> map_overlay_information_lines();
