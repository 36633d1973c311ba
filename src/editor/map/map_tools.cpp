/*
 * Runs the map's drawing tools from a menu entry or key to a change of the document. Picking a
 * tool goes through use(), which stores it, ticks its action, makes layers as needed, hands them
 * tool and colour and shows them. A layer reports a finished stroke to stroke_ended, which applies
 * it with the way or type chosen at that moment. maps_ and layers_ run in parallel: layers_[i]
 * takes the strokes on maps_[i], and layers_ may be the shorter.
 */
#include "editor/map/map_tools.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "editor/document/editor_document.h"
#include "editor/document/stroke_operations.h"
#include "editor/form/map_view.h"
#include "editor/map/tool_values.h"
#include "editor/state/edit_mode.h"
#include "editor/state/handler.h"
#include "lib/map/sector_types.h"

namespace {

// The name has to be one get_secinfo knows: a negative result would turn into a large value in the
// cast.
std::uint8_t type_named(const char* name) {
    return static_cast<std::uint8_t>(get_secinfo(name));
}

}  // namespace

map_tools::map_tools(const editor_parts& parts, QMenu* menu)
    : QObject(&parts.window),
      parts_(parts),
      way_(type_named("Road")),
      type_(type_named("Plains")),
      tools_(new QActionGroup(this)),
      maps_{&parts.Image1} {
    add_entries(menu);
    connect(&parts_.document, &editor_document::page_changed, this, [this] { show_layers(); });
}

void map_tools::add_entries(QMenu* menu) {
    const struct {
        map_tool tool;
        const char* name;
        const char* text;
        Qt::Key key;
    } entries[] = {
        {map_tool::choose, "ChooseTool", "Choose sectors", Qt::Key_unknown},
        {map_tool::way_path, "WayPathTool", "Way path", Qt::Key_W},
        {map_tool::type_brush, "TypeBrushTool", "Type brush", Qt::Key_T},
        {map_tool::fill, "FillTool", "Fill", Qt::Key_F},
    };
    menu->addSeparator();
    for (const auto& entry : entries) {
        // An action whose parent is a group joins that group, so tools_->actions() gives the tools
        // in the table's order, which use() counts on.
        auto* action = new QAction(entry.text, tools_);
        action->setObjectName(entry.name);
        action->setCheckable(true);
        action->setChecked(entry.tool == tool_);
        if (entry.key != Qt::Key_unknown) {
            // Plain letters: only while the map has the keyboard focus, never in a field.
            action->setShortcut(QKeySequence(entry.key));
            action->setShortcutContext(Qt::WidgetShortcut);
            parts_.Image1.addAction(action);
        }
        // triggered comes from the user and not from setChecked, so the ticks set in use() do not
        // call use() again.
        connect(action, &QAction::triggered, this, [this, tool = entry.tool] {
            if (parts_.document.on_sector_page()) {
                use(tool);
            }
        });
        menu->addAction(action);
    }
    way_entry_ = menu->addAction("Way for the path");
    type_entry_ = menu->addAction("Type for the brush and fill");
    road_types_ = menu->addAction("Path gives road types");
    road_types_->setObjectName("PathGivesRoadTypes");
    road_types_->setCheckable(true);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // The lists of values are made the first time the menu is opened.
        if (way_entry_->menu() == nullptr) {
            way_entry_->setMenu(way_value_menu(&parts_.window, way_, [this](std::uint8_t way) {
                way_ = way;
                use(map_tool::way_path);
            }));
            way_entry_->menu()->setObjectName("WayForThePath");
            type_entry_->setMenu(type_value_menu(&parts_.window, type_, [this](std::uint8_t type) {
                type_ = type;
                // Brush and fill share type_. Picking a type stays with the fill when that is in
                // use; from the way path or from choosing sectors it goes to the brush.
                use(tool_ == map_tool::fill ? map_tool::fill : map_tool::type_brush);
            }));
            type_entry_->menu()->setObjectName("TypeForTheBrush");
        }
        const bool sectors = parts_.document.on_sector_page();
        for (QAction* action : tools_->actions()) {
            action->setEnabled(sectors);
        }
        for (QAction* action : {way_entry_, type_entry_, road_types_}) {
            action->setEnabled(sectors);
        }
    });
}

bool map_tools::back_to_choose() {
    if (tool_ == map_tool::choose) {
        return false;
    }
    // use() passes nothing to the layers for map_tool::choose, so a stroke under way has to be
    // dropped here.
    for (tool_layer* layer : layers_) {
        layer->drop_stroke();
    }
    use(map_tool::choose);
    return true;
}

void map_tools::add_map(map_view& map) {
    maps_.push_back(&map);
    // With a tool in use the new view needs its layer now; otherwise the next use() of a tool
    // makes it.
    if (tool_ != map_tool::choose) {
        use(tool_);
    }
}

void map_tools::make_layers() {
    // Makes just the layers still missing: with two maps and one layer the loop runs once, for
    // maps_[1]. A further call adds nothing.
    while (layers_.size() < maps_.size()) {
        auto* layer = new tool_layer(*maps_[layers_.size()]);
        // An undo, a redo or a load while the button is held changes what the stroke was
        // drawn on: the stroke is dropped, never made over the new state.
        connect(&parts_.document, &editor_document::sectors_changed, layer,
                [layer] { layer->drop_stroke(); });
        connect(layer, &tool_layer::stroke_ended, this,
                [this](map_tool tool, const std::vector<int>& visited) {
                    run_handler(parts_.ui, [&] { stroke_ended(tool, visited); });
                });
        layers_.push_back(layer);
    }
}

QColor map_tools::stroke_colour() const {
    return tool_ == map_tool::way_path ? way_value_colour(way_) : type_value_colour(type_);
}

void map_tools::use(map_tool tool) {
    // Set first, because stroke_colour() and show_layers() read it.
    tool_ = tool;
    for (QAction* action : tools_->actions()) {
        // Found by position: the table in add_entries must keep the order of map_tool's values.
        // The ticks are set here because a picked value or Escape changes the tool without a click
        // on its entry.
        action->setChecked(action == tools_->actions().at(static_cast<int>(tool)));
    }
    if (tool != map_tool::choose) {
        make_layers();
        for (tool_layer* layer : layers_) {
            layer->use(tool, stroke_colour());
        }
    }
    show_layers();
}

// A layer lies over each map while a tool is in use on "Additional Settings"; elsewhere the map
// is as documented, and the tool comes back with the page.
void map_tools::show_layers() {
    for (tool_layer* layer : layers_) {
        layer->set_shown(tool_ != map_tool::choose && parts_.document.on_sector_page());
    }
}

void map_tools::stroke_ended(map_tool tool, const std::vector<int>& visited) {
    editor_document& document = parts_.document;
    if (!document.on_sector_page()) {
        return;
    }
    switch (tool) {
        case map_tool::way_path:
            lay_way_path(document, visited, way_, road_types_->isChecked());
            return;
        case map_tool::type_brush:
            paint_sector_type(document, visited, type_);
            return;
        case map_tool::fill:
            // The fill starts from the first sector of the stroke and ignores the rest, so visited
            // must not be empty.
            fill_sector_type(document, visited.front(), type_);
            return;
        case map_tool::choose:
            return;
    }
}

map_tools* add_map_tools(const editor_parts& parts, QMenu* menu) {
    return new map_tools(parts, menu);
}

std::vector<std::string> map_tools_information_lines() {
    return {
        "",
        "Tools on \"Additional Settings\", in the map's context menu (W, T, F while the map has "
        "the keyboard focus; Escape goes back to \"Choose sectors\"): \"Way path\" lays the way "
        "chosen in \"Way for the path\" from sector to sector along a drag, the way back too; "
        "\"Type brush\" gives the sectors dragged over the type chosen in \"Type for the brush "
        "and fill\"; \"Fill\" gives it to the sectors of one type joined to the one clicked. "
        "Each drag or click is one step of the history.",
    };
}
