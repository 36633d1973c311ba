/*
 * Paints a list of legend entries in a widget that keeps its given width and takes a new fixed
 * height whenever the list is replaced.
 */
#include "editor/map/legend_view.h"

#include <QPainter>

legend_view::legend_view(int width, QWidget* parent) : QWidget(parent), width_(width) {
    show_entries(overlay_legend());
}

void legend_view::show_entries(std::vector<legend_entry> entries) {
    entries_ = std::move(entries);
    // The height is measured from the stored entries, so they must be assigned first.
    setFixedSize(width_, overlay_legend_height(width_, entries_));
    update();
}

void legend_view::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_overlay_legend(painter, rect(), entries_);
}
