#pragma once

#include <QPoint>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QScrollArea;
class TForm1;
class legend_view;
class map_data_layer;
class map_overlay_layer;
class map_tools;
class map_view;

// The map in a window of its own beside the editor's window, which keeps its designed layout:
// resizable, the map picture at a zoom (scrolled when it is larger than the window) with the
// map data drawn over it at that size, and the legend beside it. Its map works as Image1 does:
// a click picks the sector to edit or the mine's sector, and the chosen sectors, the tools,
// the context menu and the map's keys are the same, each change a step of the one document,
// which both maps show as soon as it changes. Its size, place and zoom are kept in the user's
// settings file for the next start.
class map_window : public QWidget {
    Q_OBJECT
  public:
    map_window(TForm1& form, map_overlay_layer& overlay, map_tools& tools);

    map_view& map() const { return *map_; }
    double zoom() const;
    // The zoom `steps` steps up (down when negative); `kept`, a point of the scrolled area,
    // stays over the same place of the map.
    void zoom_by(int steps, QPoint kept);
    // The same around the middle of what is shown.
    void zoom_by(int steps);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_map(map_overlay_layer& overlay, map_tools& tools);
    QWidget* build_side();
    void add_keys();
    void zoom_to(double wanted, QPoint kept);
    void show_legend();
    void show_caption(int sector);
    void remember();
    // Places the window beside the editor's window, where the screen has room.
    void place_beside_editor();
    // The sector under the pointer after the map moved under it (a scroll, a zoom).
    void follow_pointer();

    TForm1& form_;
    map_view* map_;
    QScrollArea* scroll_;
    map_data_layer* data_ = nullptr;
    legend_view* legend_ = nullptr;
    QLabel* caption_ = nullptr;
    bool told_unwritable_ = false;
    int key_sector_ = 0;  // named by the map's keys on "Basic Settings"; 0 for none
};

// "Map window": an entry of the map's context menu and a key of the window (Ctrl+Shift+M) that
// open the map window. It is made the first time it is asked for, so start-up makes none of it.
void bind_map_window(TForm1& form, map_overlay_layer& overlay, map_tools& tools);

// The lines that name the map window and its keys on the "Information" page.
std::vector<std::string> map_window_information_lines();
