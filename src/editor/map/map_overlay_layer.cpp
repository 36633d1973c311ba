/*
 * Draws reference map data over the map picture and gives the map a context menu. The data is read
 * once, at construction, from a file in the program's directory. The switch action is the one
 * state behind the menu's tick, the shortcut and the layer's visibility, so the layer is to be
 * shown or hidden through that action. The legend is filled afresh when the menu opens with the
 * switch on.
 */
#include "editor/map/map_overlay_layer.h"

#include <QAction>
#include <QMenu>
#include <QWidgetAction>

#include "editor/document/editor_document.h"
#include "editor/form/editor_parts.h"
#include "editor/form/map_view.h"
#include "editor/map/legend_view.h"
#include "lib/io/data_files.h"
#include "lib/map/reference_map.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr int menu_legend_width = 360;

}  // namespace

map_overlay_layer::map_overlay_layer(const editor_parts& parts)
    : map_data_layer(
          parts.Image1, parts.document,
          read_reference_map(directory_of(parts.launch.program_path) + map_defaults_name)),
      switch_(new QAction("Show map data", &parts.window)),
      light_(new QAction("Light map data (the picture's names readable)", &parts.window)),
      menu_(new QMenu(&parts.window)) {
    setObjectName("MapDataOverlay");
    // Matches the switch, which starts unchecked: toggled fires on a change only, so the first
    // state has to be set by hand.
    hide();

    switch_->setObjectName("ShowMapData");
    switch_->setCheckable(true);
    switch_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    switch_->setShortcutContext(Qt::WindowShortcut);
    // The window has to hold the action as well as the menu, or Ctrl+M would not work while the
    // menu is closed.
    parts.window.addAction(switch_);
    connect(switch_, &QAction::toggled, this, &QWidget::setVisible);

    light_->setObjectName("LightMapData");
    light_->setCheckable(true);
    connect(light_, &QAction::toggled, this, &map_data_layer::set_light);

    menu_->addAction(switch_);
    menu_->addAction(light_);
    menu_->addSeparator();
    auto* legend_item = new QWidgetAction(menu_);
    auto* view = new legend_view(menu_legend_width);
    legend_item->setDefaultWidget(view);
    legend_item->setEnabled(false);
    menu_->addAction(legend_item);
    // The legend explains what the map shows now, and nothing else: without the map data,
    // nothing.
    connect(menu_, &QMenu::aboutToShow, this, [this, view, legend_item] {
        // The menu places its entries anew only when one of them changed: the legend may have
        // grown a line since it was last shown.
        legend_item->setVisible(false);
        if (switch_->isChecked()) {
            view->show_entries(legend());
            legend_item->setVisible(true);
        }
    });
    map_view* map = &parts.Image1;
    map->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(map, &QWidget::customContextMenuRequested, this,
            [this, map](QPoint at) { menu_->popup(map->mapToGlobal(at)); });
}

void map_overlay_layer::add_view_entry(QAction* entry) {
    const QList<QAction*> entries = menu_->actions();
    const qsizetype after_light = entries.indexOf(light_) + 1;
    // With switch, light, separator and legend in the menu, after_light is 2 and the entry goes
    // before the separator. A later call inserts at the same place, so its entry stands above the
    // earlier one; a null position appends.
    menu_->insertAction(after_light < entries.size() ? entries.at(after_light) : nullptr, entry);
}

map_overlay_layer* add_map_overlay(const editor_parts& parts) {
    return new map_overlay_layer(parts);
}

std::vector<std::string> map_overlay_information_lines() {
    return {
        "",
        "Map data on the map: right-click the map and choose \"Show map data\", or press "
        "Ctrl+M. The same menu shows the legend of what is drawn, and \"Light map data\" "
        "leaves the picture's own names readable.",
    };
}
