#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "draw/map_overlay.h"
#include "lib/map/sector_record.h"

class QAction;
class QMenu;
class editor_document;
class map_view;
struct editor_parts;

// The map data drawn over the map picture: a layer on Image1, under the strips and the hover
// label, that lets every click and pointer move through to the map. It is off at start-up,
// and while it is off the window is exactly as designed. The map's context menu (right
// button) and Ctrl+M switch it; the menu also holds the legend.
class map_overlay_layer : public QWidget {
    Q_OBJECT
  public:
    explicit map_overlay_layer(const editor_parts& parts);

    // "Show map data": checkable, with its shortcut; the window and the context menu hold it.
    QAction* switch_action() const { return switch_; }
    QMenu* context_menu() const { return menu_; }
    overlay_marks marks() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void hover(int sector);
    void redraw_on_changes();

    map_view& map_;
    const editor_document& document_;
    QAction* switch_;
    QAction* light_;  // no veil and no tags: the picture's own names stay readable
    QMenu* menu_;
    // The default map data, read once at start-up: its ways off the map's edge count as right.
    std::optional<sector_table> reference_;
    int hovered_ = 0;
    // What was drawn last, and from what.
    QImage drawn_;
    sector_table drawn_sectors_;
    overlay_marks drawn_marks_;
};

// Puts the layer over the map and binds its menu and shortcut.
map_overlay_layer* add_map_overlay(const editor_parts& parts);

// The lines that name the context menu and the shortcut on the "Information" page.
std::vector<std::string> map_overlay_information_lines();
