#pragma once

#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

// What the overlay's colours and strokes mean: the way kinds, the marks and the tag colours,
// each with a sample drawn by the overlay's own code.

enum class legend_sample {
    way,
    mark,
    frame,
    tag,
    stripe,     // a kind of enemies, as the count badge shows it
    count,      // the count badge itself
    mine,       // a mine's badge
    named_tag,  // a tag with its short name, beside the type's whole name
};

struct legend_entry {
    legend_sample sample;
    int style;      // the way_kind or terrain of a way or tag sample; the type of a named tag
    QColor colour;  // a mark's, frame's or stripe's colour
    QString label;
};

std::vector<legend_entry> overlay_legend();

// The height the legend takes when laid out in `width` pixels, and its painting there: of
// every entry, or of the given ones.
int overlay_legend_height(int width);
void paint_overlay_legend(QPainter& painter, const QRect& area);
int overlay_legend_height(int width, const std::vector<legend_entry>& entries);
void paint_overlay_legend(QPainter& painter, const QRect& area,
                          const std::vector<legend_entry>& entries);
