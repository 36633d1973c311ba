#pragma once

#include <QWidget>
#include <vector>

#include "draw/overlay_legend.h"

// The legend of the map data drawn over a map, laid out in a fixed width and as high as its
// entries take.
class legend_view : public QWidget {
  public:
    explicit legend_view(int width, QWidget* parent = nullptr);

    void show_entries(std::vector<legend_entry> entries);
    const std::vector<legend_entry>& entries() const { return entries_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int width_;
    std::vector<legend_entry> entries_;
};
