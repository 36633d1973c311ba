#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>
#include <set>
#include <vector>

class editor_document;
class map_view;

// How the mouse chooses sectors on "Additional Settings" besides the current one (the chosen
// sectors are the document's): Shift+click or a drag chooses a rectangle, Ctrl+click adds or
// removes one sector. A plain click (the documented pick of a sector) lets them go.
class sector_selection : public QObject {
    Q_OBJECT
  public:
    sector_selection(map_view& map, editor_document& document);

  private:
    void bind_mouse();

    map_view& map_;
    editor_document& document_;
    int drag_from_ = 0;  // the sector a drag with the left button started on
};

// The choices the mouse and the keys make, as changes of the document's chosen sectors.
void select_rectangle(editor_document& document, int from, int to);
void toggle_sector(editor_document& document, int sector);
void select_all_sectors(editor_document& document);

// The frame of the chosen sectors, as the map and the legend show it.
inline const QColor selection_edge_colour{20, 60, 200};

// Draws the chosen sectors over the map, under the strips and the hover label, from the
// document's chosen sectors and shown page, at the map's zoom.
class selection_layer : public QWidget {
  public:
    selection_layer(map_view& map, const editor_document& document);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const map_view& map_;
    const editor_document& document_;
};
