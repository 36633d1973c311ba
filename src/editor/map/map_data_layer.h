#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "draw/map_overlay.h"
#include "draw/overlay_legend.h"
#include "lib/map/sector_record.h"

class editor_document;
class map_view;

// The map data drawn over one map view, at the view's size: the lines, tags and badges are
// drawn at the scaled size of a zoomed map, never blown up from a smaller drawing. It lies
// under everything else on the view and lets every click and pointer move through. It redraws
// as the document says what changed, and frames the sector under the pointer of its own map;
// the sector being edited, the mines and the group's sectors come from the document.
class map_data_layer : public QWidget {
    Q_OBJECT
  public:
    // `reference`: the map whose ways off the map's edge count as right (the default map
    // data); without one, every way off the edge does.
    map_data_layer(map_view& map, const editor_document& document,
                   const std::optional<sector_table>& reference);

    overlay_marks marks() const;
    const std::optional<sector_table>& reference() const { return reference_; }
    // No veil and no tags: the picture's own names stay readable.
    void set_light(bool light);
    // The legend of what the layer shows now. With `pointer_framed` it lists the frame of the
    // sector under the pointer also while the pointer is off the map, so that a legend shown
    // beside the map stands still as the pointer comes and goes.
    std::vector<legend_entry> legend(bool pointer_framed = false) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void hover(int sector);
    void redraw_on_changes();

    map_view& map_;
    const editor_document& document_;
    std::optional<sector_table> reference_;
    bool light_ = false;
    int hovered_ = 0;
    void draw_parts(const sector_table& sectors, const overlay_marks& marks, qreal ratio);

    // What was drawn last, in the parts under and over the frame of the sector under the
    // pointer, and from what (the marks without that sector).
    QImage under_pointer_frame_;
    QImage over_pointer_frame_;
    sector_table drawn_sectors_;
    overlay_marks drawn_marks_;
};
