#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>
#include <set>
#include <vector>

class TForm1;

// The sectors chosen on "Additional Settings" besides the current one: a change the user makes
// on the page goes to all of them. Shift+click or a drag chooses a rectangle, Ctrl+click adds
// or removes one sector, "Select all" (Ctrl+A on the map) takes every sector and Escape lets
// them go. A plain click (the documented pick of a sector) lets them go too. The chosen
// sectors are drawn over the map, with the map data overlay on or off.
class sector_selection : public QObject {
    Q_OBJECT
  public:
    explicit sector_selection(TForm1& form);

    // The chosen sectors, the current one always among them, in order; the current sector alone
    // when nothing is chosen.
    std::vector<int> targets() const;
    bool empty() const { return chosen_.empty(); }

    void select_rectangle(int from, int to);
    void toggle(int sector);
    void select_all();
    void clear();

  signals:
    void changed();

  private:
    void bind_mouse();
    void set(std::set<int> sectors);

    TForm1& form_;
    std::set<int> chosen_;
    int drag_from_ = 0;  // the sector a drag with the left button started on
};

// The frame of the chosen sectors, as the map and the legend show it.
inline const QColor selection_edge_colour{20, 60, 200};

// Draws the chosen sectors over the map, under the strips and the hover label.
class selection_layer : public QWidget {
  public:
    selection_layer(TForm1& form, const sector_selection& selection);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const sector_selection& selection_;
};
