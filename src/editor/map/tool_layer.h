#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class map_view;

// The tools of the map. "Choose" is the map as documented: a click picks the sector to edit.
enum class map_tool { choose, way_path, type_brush, fill };

// Lies over the map while another tool is in use on "Additional Settings": it takes the left
// button's strokes in place of the documented click and the choosing of sectors, shows the
// tool in its pointer and the stroke under way (at the map's zoom), and hands the stroke over
// once the button is let go. Pointer moves go on to the map, so the hover label and the overlay
// follow them as ever; the right button's menu is the map's.
class tool_layer : public QWidget {
    Q_OBJECT
  public:
    explicit tool_layer(map_view& map);

    // The tool the next stroke is made with, and the colour its sectors show in under way.
    void use(map_tool tool, const QColor& colour);
    // Shown or not; a stroke under way is finished first, so its release stays the layer's.
    void set_shown(bool shown);
    // Forgets the stroke under way: its release hands nothing over.
    void drop_stroke();

  signals:
    // The sectors the pointer passed over from press to release, in order (the one pressed
    // alone for "Fill").
    void stroke_ended(map_tool tool, const std::vector<int>& visited);

  protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reach(QPoint at);
    // Ends the stroke under way without making it, as if its button had been let go off the
    // map.
    void abandon_stroke();
    // The same without showing or hiding the layer.
    void forget_stroke();
    // While the button is held the undo and redo keys drop the stroke and do nothing else: the
    // step they would take back is not the one the user sees under way.
    void watch_keys(bool watched);

    map_view& map_;
    map_tool tool_ = map_tool::choose;
    QColor colour_;
    std::vector<int> visited_;
    bool pressed_ = false;
    bool dropped_ = false;  // the stroke under way was let go before its release
    bool shown_after_stroke_ = false;
};
