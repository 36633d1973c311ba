/*
 * Holds the overlay's colours and fonts and the shapes drawn with them: way stubs, frames, marks
 * and badges. The shapes are filled rectangles in the painter's current coordinates, so a scaled
 * painter scales them too. A badge takes two steps: one function measures its text in the badge
 * font, another fills a rectangle of that size, and both must agree on font and margins. The badge
 * painters save and restore the painter; the others only fill and leave its pen and font alone.
 */
#include "draw/overlay_style.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <utility>

#include "lib/grid/sector_grid.h"

namespace {

// Indexed by the value of way_kind, so the order must follow the enum. A kind added there without
// a colour here would still compile and come out black.
constexpr std::array<QRgb, way_kind_count> way_colours = {
    qRgb(255, 212, 0),   // road
    qRgb(76, 208, 76),   // passable
    qRgb(200, 120, 45),  // hard
    qRgb(26, 26, 26),    // impassable
    qRgb(46, 134, 255),  // water
    qRgb(255, 255, 255)  // unknown value
};

// Indexed by the value of terrain in the same way; tag_text_colour derives the text's colour from
// these, so a change here can turn it from black to white.
constexpr std::array<QRgb, terrain_count> terrain_colours = {
    qRgb(176, 176, 176),  // town
    qRgb(200, 230, 160),  // open
    qRgb(46, 125, 50),    // woods
    qRgb(232, 210, 138),  // desert
    qRgb(107, 142, 35),   // swamp
    qRgb(100, 181, 246),  // water
    qRgb(141, 110, 99),   // hills
    qRgb(0, 0, 0),        // blocked
    qRgb(126, 87, 194),   // site
    qRgb(255, 0, 255)     // unknown
};

constexpr int dash_on = 3;
constexpr int dash_off = 2;
// Longer than a hard way's dashes, and black between them where the way shows the map.
constexpr int frame_dash_on = 4;
constexpr int frame_dash_off = 2;
constexpr int mark_size = 7;
constexpr int wall_length = 9;
constexpr int wall_thickness = 2;

// Pieces of the run of `length` pixels that are drawn, counted from the edge.
template <typename Paint>
void for_each_piece(int length, way_kind kind, Paint paint) {
    // A hard way of 12 pixels is painted as 0 to 2, 5 to 7 and 10 to 11, the last piece cut to
    // what is left. An unknown one has every second pixel, and the other kinds are one piece.
    if (kind == way_kind::hard || kind == way_kind::unknown) {
        const int on = kind == way_kind::hard ? dash_on : 1;
        const int off = kind == way_kind::hard ? dash_off : 1;
        for (int from = 0; from < length; from += on + off) {
            paint(from, std::min(on, length - from));
        }
    } else {
        paint(0, length);
    }
}

}  // namespace

QColor way_colour(way_kind kind) {
    return QColor::fromRgb(way_colours[static_cast<std::size_t>(kind)]);
}

QColor terrain_colour(terrain ground) {
    return QColor::fromRgb(terrain_colours[static_cast<std::size_t>(ground)]);
}

QColor tag_text_colour(terrain ground) {
    // QColor's lightness lies halfway between the largest and the smallest channel: woods has (125
    // + 46) / 2, about 85, and gets white text, desert has (232 + 138) / 2 = 185 and gets black.
    return terrain_colour(ground).lightness() > 140 ? Qt::black : Qt::white;
}

QFont tag_font() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Given in pixels rather than points, so that the text keeps to the fixed heights of tags and
    // badges whatever the resolution of the device.
    font.setPixelSize(8);
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

void paint_way_stub(QPainter& painter, const stub_run& run, way_kind kind) {
    const QColor colour = way_colour(kind);
    const QRect& r = run.pixels;
    const int length = run.horizontal ? r.width() : r.height();
    // `from` counts away from the sector's edge, so a run with its edge at the end is mirrored: in
    // columns 24 to 37 the first hard piece covers 35 to 37 and the next 30 to 32. The stubs on
    // both sides of a border thus each begin with a drawn piece.
    for_each_piece(length, kind, [&](int from, int count) {
        if (run.horizontal) {
            const int x = run.edge_at_end ? r.right() + 1 - from - count : r.left() + from;
            painter.fillRect(QRect(x, r.top(), count, r.height()), colour);
        } else {
            const int y = run.edge_at_end ? r.bottom() + 1 - from - count : r.top() + from;
            painter.fillRect(QRect(r.left(), y, r.width(), count), colour);
        }
    });
    // Adds a bar across the way at its edge. It depends only on the edge end and the way's middle
    // line, so a stub shortened for the light mode gets the same bar.
    if (kind == way_kind::impassable) {
        const QPoint middle = r.center();
        if (run.horizontal) {
            const int x = run.edge_at_end ? r.right() + 1 - wall_thickness : r.left();
            painter.fillRect(QRect(x, middle.y() - wall_length / 2, wall_thickness, wall_length),
                             colour);
        } else {
            const int y = run.edge_at_end ? r.bottom() + 1 - wall_thickness : r.top();
            painter.fillRect(QRect(middle.x() - wall_length / 2, y, wall_length, wall_thickness),
                             colour);
        }
    }
}

namespace {

// One side of a frame: whole, or in dashes from its start.
void paint_frame_side(QPainter& painter, const QRect& side, const QColor& colour, frame_line line) {
    if (line == frame_line::solid) {
        painter.fillRect(side, colour);
        return;
    }
    // The black lies under the whole side and shows through between the dashes laid on it.
    painter.fillRect(side, Qt::black);
    // The direction of the dashes is told from the shape, so a side must be longer than it is
    // thick.
    const bool across = side.width() >= side.height();
    const int length = across ? side.width() : side.height();
    for (int from = 0; from < length; from += frame_dash_on + frame_dash_off) {
        // The last dash is cut at the end of the side: one of 15 pixels has dashes at 0 to 3, 6 to
        // 9 and 12 to 14.
        const int count = std::min(frame_dash_on, length - from);
        painter.fillRect(across ? QRect(side.left() + from, side.top(), count, side.height())
                                : QRect(side.left(), side.top() + from, side.width(), count),
                         colour);
    }
}

}  // namespace

// Keeps wholly inside `area`. The top and bottom take the full width and the upright sides fit
// between them, so no corner is painted twice: 28 × 24 with thickness 2 leaves uprights 20 high.
// Dashes start anew on each side, from its left or top end.
void paint_frame(QPainter& painter, const QRect& area, const QColor& colour, int thickness,
                 frame_line line) {
    const int t = thickness;
    paint_frame_side(painter, QRect(area.left(), area.top(), area.width(), t), colour, line);
    paint_frame_side(painter, QRect(area.left(), area.bottom() + 1 - t, area.width(), t), colour,
                     line);
    paint_frame_side(painter, QRect(area.left(), area.top() + t, t, area.height() - 2 * t), colour,
                     line);
    paint_frame_side(painter, QRect(area.right() + 1 - t, area.top() + t, t, area.height() - 2 * t),
                     colour, line);
}

void paint_sector_frame(QPainter& painter, int sector, const QColor& colour, int thickness,
                        frame_line line) {
    const sector_pixels s = pixels_of_sector(sector);
    // A QRect made from two corners includes both, which matches the span's inclusive right and
    // bottom.
    paint_frame(painter, QRect(QPoint(s.left, s.top), QPoint(s.right, s.bottom)), colour, thickness,
                line);
}

void paint_mark(QPainter& painter, QPoint centre, const QColor& colour) {
    // The odd size puts `centre` on the middle pixel of the square; with the white rim the mark is
    // nine pixels across.
    const QRect inner(centre.x() - mark_size / 2, centre.y() - mark_size / 2, mark_size, mark_size);
    painter.fillRect(inner.adjusted(-1, -1, 1, 1), Qt::white);
    painter.fillRect(inner, colour);
}

namespace {

QFont badge_font() {
    QFont font = tag_font();
    font.setStretch(QFont::Condensed);
    return font;
}

}  // namespace

// Returns an empty size when there are no enemies, which the callers take as no badge to draw. The
// text is measured for the painter's own device, so the painter must be active.
QSize enemy_badge_size(const QPainter& painter, int yellow, int red, int black) {
    const int total = yellow + red + black;
    if (total == 0) {
        return {};
    }
    const QFontMetrics metrics(badge_font(), painter.device());
    const int stripes = (yellow > 0) + (red > 0) + (black > 0);
    // Each kind present takes three pixels, two of stripe and one of gap, and two more stand at
    // either end.
    return {2 + stripes * 3 + metrics.horizontalAdvance(QString::number(total)) + 2, 8};
}

void paint_enemy_counts(QPainter& painter, QPoint corner, int yellow, int red, int black) {
    const QSize size = enemy_badge_size(painter, yellow, red, black);
    if (!size.isEmpty()) {
        paint_enemy_badge_at(painter, QRect(corner, size), yellow, red, black);
    }
}

// Expects the rectangle to have the size enemy_badge_size gives for the same counts; the dark
// border lies one pixel outside it.
void paint_enemy_badge_at(QPainter& painter, const QRect& badge, int yellow, int red, int black) {
    const int total = yellow + red + black;
    painter.save();
    painter.setFont(badge_font());
    const QString text = QString::number(total);
    // Framed in dark grey, so that the white badge shows on the light parts of the map too.
    painter.fillRect(badge.adjusted(-1, -1, 1, 1), QColor(40, 40, 40));
    painter.fillRect(badge, Qt::white);
    int x = badge.left() + 1;
    for (const auto& [count, colour] :
         {std::pair{yellow, yellow_shirts_colour}, std::pair{red, red_shirts_colour},
          std::pair{black, black_shirts_colour}}) {
        // Only a kind that is present moves `x` on, so the stripes close up. With the badge's left
        // at 100, red and black stand at 101 and 104, and the number is centred in what remains
        // from 107.
        if (count > 0) {
            painter.fillRect(QRect(x, badge.top() + 1, 2, badge.height() - 2), colour);
            x += 3;
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, badge.top(), badge.right() - x, badge.height()), Qt::AlignCenter,
                     text);
    painter.restore();
}

QString mine_badge_text(int number, const QString& income) {
    // Without an income the pattern leaves a space at the end, which trimming removes: mine 3
    // gives "M3".
    return QString("M%1 %2").arg(number).arg(income).trimmed();
}

QSize mine_badge_size(const QPainter& painter, const QString& text) {
    return {QFontMetrics(badge_font(), painter.device()).horizontalAdvance(text) + 4, 10};
}

void paint_mine_badge(QPainter& painter, QPoint anchor, int number, const QString& income,
                      const QRect& within) {
    const QString text = mine_badge_text(number, income);
    const int width = mine_badge_size(painter, text).width();
    // Centres the badge on the anchor but keeps it inside `within`. The max holds the upper bound
    // at or above the lower one, as std::clamp requires: for columns 0 to 27 and a width of 30 the
    // bound would be -3 and is raised to 1, so the badge starts at the left and runs over on the
    // right.
    const int left = std::clamp(anchor.x() - width / 2, within.left() + 1,
                                std::max(within.left() + 1, within.right() - width));
    paint_mine_badge_at(painter, QRect(left, anchor.y() - 5, width, 10), text);
}

// Draws the badge where it is told, without clamping, so the caller must have settled the place;
// the black rim adds a pixel on each side.
void paint_mine_badge_at(QPainter& painter, const QRect& badge, const QString& text) {
    painter.save();
    painter.setFont(badge_font());
    painter.fillRect(badge.adjusted(-1, -1, 1, 1), Qt::black);
    painter.fillRect(badge, mine_colour);
    painter.setPen(Qt::black);
    painter.drawText(badge, Qt::AlignCenter, text);
    painter.restore();
}
