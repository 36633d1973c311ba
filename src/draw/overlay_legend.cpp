/*
 * Builds the list of what the overlay's colours mean and lays it out row by row in cells of a
 * fixed size on a dark ground. Each entry names its kind of sample and carries a style number and
 * a colour, of which the sample painter reads what that kind needs. The height and the painting
 * use the same column count, so an area of the width asked about and the height returned has a row
 * for every entry. The forms that take no list pass the standard one on.
 */
#include "draw/overlay_legend.h"

#include <algorithm>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"

namespace {

constexpr int entry_width = 116;
constexpr int row_height = 14;
constexpr int padding = 4;
constexpr int sample_width = 18;
// Light enough for the impassable way's dark sample, dark enough for white labels.
const QColor background{80, 80, 80};

// At least one, because the callers divide by the result. A width of 360 gives (360 - 8) / 116 = 3
// columns; 100 gives 0, raised to 1, and the entry then runs past the right side.
int columns_in(int width) {
    return std::max(1, (width - 2 * padding) / entry_width);
}

void paint_sample(QPainter& painter, const legend_entry& entry, const QRect& box) {
    const QPoint centre = box.center();
    switch (entry.sample) {
        case legend_sample::way:
            // Posed as a way leading east: the dashes count from the right end, where an
            // impassable way also gets its wall. The style must be a valid way_kind, as it indexes
            // the colour table.
            paint_way_stub(
                painter,
                {QRect(box.left(), centre.y() - way_thickness / 2, box.width() - 2, way_thickness),
                 true, true},
                static_cast<way_kind>(entry.style));
            break;
        case legend_sample::mark:
            paint_mark(painter, centre, entry.colour);
            break;
        // Whether the frame is solid is told by its colour alone, so a new entry in either of the
        // two colours named here comes out solid too.
        case legend_sample::frame:
            // The window's own frames are solid; the sectors picked out beside them dashed.
            paint_frame(painter,
                        QRect(box.left() + 2, box.top() + 2, box.width() - 6, box.height() - 4),
                        entry.colour, 2,
                        entry.colour == current_colour || entry.colour == hovered_colour
                            ? frame_line::solid
                            : frame_line::dashed);
            break;
        case legend_sample::tag:
            painter.fillRect(
                QRect(box.left() + 2, box.top() + 3, box.width() - 6, box.height() - 6),
                terrain_colour(static_cast<terrain>(entry.style)));
            break;
        case legend_sample::stripe:
            // A white piece six pixels wide, with the two-pixel stripe in its middle and two white
            // pixels on either side.
            painter.fillRect(QRect(centre.x() - 3, box.top() + 2, 6, box.height() - 4), Qt::white);
            painter.fillRect(QRect(centre.x() - 1, box.top() + 3, 2, box.height() - 6),
                             entry.colour);
            break;
        case legend_sample::mine:
            paint_mine_badge(painter, centre, 1, "", box.adjusted(0, 0, 8, 0));
            break;
        case legend_sample::count:
            // No yellow, 12 red and 3 black shirts show two stripes, red before black, and the sum
            // 15.
            paint_enemy_counts(painter, {box.left() + 1, box.top() + 3}, 0, 12, 3);
            break;
        case legend_sample::named_tag: {
            // As the map shows it, in the map's own font.
            const terrain ground = look_of_type(entry.style).ground;
            const QRect tag(box.left(), box.top() + 2, box.width(), box.height() - 4);
            // The font is set once for all the labels, so it must be put back here, or the labels
            // from this entry on would be drawn in the tag font.
            painter.save();
            painter.setFont(tag_font());
            painter.fillRect(tag, terrain_colour(ground));
            painter.setPen(tag_text_colour(ground));
            painter.drawText(tag, Qt::AlignCenter, QString::fromStdString(tag_text(entry.style)));
            painter.restore();
            break;
        }
    }
}

}  // namespace

std::vector<legend_entry> overlay_legend() {
    std::vector<legend_entry> entries;
    // Relies on the enum's values running from 0 to way_kind_count - 1 without a gap; the terrain
    // loop below relies on the same of its own enum.
    for (int kind = 0; kind < way_kind_count; ++kind) {
        entries.push_back({legend_sample::way, kind, QColor(),
                           QString("%1 way").arg(way_kind_name(static_cast<way_kind>(kind)))});
    }
    entries.push_back({legend_sample::mark, 0, disagreeing_colour, "way back differs"});
    entries.push_back({legend_sample::mark, 0, edge_differs_colour, "edge unlike default"});
    entries.push_back({legend_sample::frame, 0, current_colour, "current sector"});
    entries.push_back({legend_sample::frame, 0, hovered_colour, "under the pointer"});
    for (int ground = 0; ground < terrain_count; ++ground) {
        const auto kind = static_cast<terrain>(ground);
        entries.push_back({legend_sample::tag, ground, QColor(),
                           kind == terrain::unknown
                               ? QString("unknown type")
                               : QString("%1 sector").arg(terrain_name(kind))});
    }
    return entries;
}

int overlay_legend_height(int width) {
    return overlay_legend_height(width, overlay_legend());
}

void paint_overlay_legend(QPainter& painter, const QRect& area) {
    paint_overlay_legend(painter, area, overlay_legend());
}

int overlay_legend_height(int width, const std::vector<legend_entry>& entries) {
    const int count = static_cast<int>(entries.size());
    const int columns = columns_in(width);
    // Rounds the rows up: 20 entries in 3 columns take (20 + 2) / 3 = 7 rows, so 8 + 7 * 14 = 106
    // pixels. An empty list takes the padding alone, 8.
    return 2 * padding + (count + columns - 1) / columns * row_height;
}

void paint_overlay_legend(QPainter& painter, const QRect& area,
                          const std::vector<legend_entry>& entries) {
    painter.save();
    painter.fillRect(area, background);
    QFont font = tag_font();
    font.setBold(false);
    font.setPixelSize(9);
    painter.setFont(font);
    const int columns = columns_in(area.width());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // The remainder is the column and the quotient the row: in 3 columns, entry 7 stands in
        // column 1 of row 2, which is 4 + 116 = 120 pixels across and 4 + 28 = 32 down from the
        // area's corner.
        const QPoint at(area.left() + padding + i % columns * entry_width,
                        area.top() + padding + i / columns * row_height);
        paint_sample(painter, entries[i], QRect(at, QSize(sample_width, row_height)));
        painter.setPen(Qt::white);
        painter.drawText(
            QRect(at.x() + sample_width + 3, at.y(), entry_width - sample_width - 3, row_height),
            Qt::AlignLeft | Qt::AlignVCenter, entries[i].label);
    }
    painter.restore();
}
