#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/form/editor_parts.h"
#include "editor/map/tool_layer.h"

class QAction;
class QActionGroup;
class QMenu;

// The map's tools on "Additional Settings", in the map's context menu and on keys while the map
// has the keyboard focus: "Choose sectors" (the documented click, in use until another tool is
// picked), "Way path" (W), "Type brush" (T) and "Fill" (F), with the way and the type they set
// and whether a path gives its sectors road types. Each stroke is one step of the document's
// history. The layer that takes the strokes, and the lists of values, are made when first
// used: until then the tools cost the window a few menu entries.
class map_tools : public QObject {
    Q_OBJECT
  public:
    map_tools(const editor_parts& parts, QMenu* menu);

    map_tool tool() const { return tool_; }
    // Escape: back to "Choose sectors", a stroke under way dropped. False when that tool was in
    // use already.
    bool back_to_choose();
    // Another view of the map that the tools work on as on Image1 (the map window's): the same
    // tool with the same values, its strokes steps of the same history. The view lives as long
    // as the window.
    void add_map(map_view& map);

  private:
    void add_entries(QMenu* menu);
    void use(map_tool tool);
    void show_layers();
    void stroke_ended(map_tool tool, const std::vector<int>& visited);
    void make_layers();
    QColor stroke_colour() const;

    editor_parts parts_;
    map_tool tool_ = map_tool::choose;
    std::uint8_t way_;
    std::uint8_t type_;
    QActionGroup* tools_;
    QAction* road_types_;
    QAction* way_entry_;
    QAction* type_entry_;
    // The views the tools work on, Image1 first, and the layer of each that takes the strokes
    // (made when a tool is first used, in the views' order).
    std::vector<map_view*> maps_;
    std::vector<tool_layer*> layers_;
};

// Puts the tools into the map's context menu, under the entries already there.
map_tools* add_map_tools(const editor_parts& parts, QMenu* menu);

// The lines that name the tools and their keys on the "Information" page.
std::vector<std::string> map_tools_information_lines();
