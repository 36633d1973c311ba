/*
 * Paints the default map picture from the world's grounds, rivers, road links, marks, mines and
 * towns. A layout of pixel edges is worked out first, and each drawing step takes its rectangles
 * and centres from it. The steps paint over one another on a single painter, so their order
 * decides what stays visible: ground, shores, rivers, roads, grid, symbols, names. The symbols
 * hand back the boxes they occupy, and the town names use these to find free places. All scatter
 * is seeded by sector number, so equal input gives equal marks.
 */
#include "map_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "lib/grid/sector_grid.h"

namespace {

// The map area of the window; the picture is drawn at its size so nothing is stretched.
constexpr int picture_width = 473;
constexpr int picture_height = 405;

// Where the strips lie, and the pixels below the last row: one plain colour.
const QColor band_colour(0, 0, 0);
// Used for river courses only; open water takes its colour from its ground.
const QColor water_line(61, 111, 174);
const QColor shore_colour(226, 212, 160);

// Each sector's pixels, found with the editor's own rule for turning a point into a sector,
// so that the picture and a click always agree.
struct sector_layout {
    // Indexed from 1 to grid_size. The entry after the last holds the end of the grid, one past
    // its last pixel, so rect() needs no special case for the last column or row.
    std::array<int, grid_size + 2> column_left{};
    std::array<int, grid_size + 2> row_top{};

    sector_layout() {
        // Going from right to left, each hit overwrites the one before, so a column ends up with
        // its leftmost pixel. The end entry keeps the largest x + 1, which the first hit sets. One
        // line of pixels is enough because the columns are straight, but that line has to cross
        // sectors.
        for (int x = picture_width - 1; x >= 0; --x) {
            const int sector = sector_at(x, picture_height / 2);
            if (sector > 0) {
                // Sectors run row by row: with 16 to a row, sector 18 gives 17 % 16 + 1 = column
                // 2, and below 17 / 16 + 1 = row 2.
                column_left[static_cast<std::size_t>((sector - 1) % grid_size + 1)] = x;
                column_left[grid_size + 1] = std::max(column_left[grid_size + 1], x + 1);
            }
        }
        for (int y = picture_height - 1; y >= 0; --y) {
            const int sector = sector_at(picture_width / 2, y);
            if (sector > 0) {
                row_top[static_cast<std::size_t>((sector - 1) / grid_size + 1)] = y;
                row_top[grid_size + 1] = std::max(row_top[grid_size + 1], y + 1);
            }
        }
    }

    QRect rect(int sector) const {
        const auto column = static_cast<std::size_t>((sector - 1) % grid_size + 1);
        const auto row = static_cast<std::size_t>((sector - 1) / grid_size + 1);
        // QRect takes its second corner as the last pixel inside, hence the - 1. Columns starting
        // at 40 and 69 give the first one pixels 40 to 68, with no overlap.
        return QRect(QPoint(column_left[column], row_top[row]),
                     QPoint(column_left[column + 1] - 1, row_top[row + 1] - 1));
    }
    // Goes through QRectF because the centre of a QRect is rounded to whole pixels.
    QPointF centre(int sector) const { return QRectF(rect(sector)).center(); }
    // The area that may be painted: draw_map_picture clips to it and the town names must lie
    // inside it. It runs to the right edge of the picture.
    QRect grid() const {
        return QRect(QPoint(column_left[1], row_top[1]),
                     QPoint(picture_width - 1, row_top[grid_size + 1] - 1));
    }
};

// The same scatter of little marks on every run: a small generator seeded by the sector.
class scatter {
  public:
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
    // platform.
    explicit scatter(int sector) : state_(static_cast<std::uint32_t>(sector) * 2654435761u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in a generator of this kind. The remaining
        // 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    QPointF point_in(const QRectF& area) {
        // Takes two numbers, x before y. Changing the order or number of draws moves every later
        // mark in that sector.
        const double x = area.left() + next() * area.width();
        return {x, area.top() + next() * area.height()};
    }

  private:
    std::uint32_t state_;
};

// Expects 0xRRGGBB with nothing above the red byte, since red is not masked. 0x3D6FAE gives 61,
// 111, 174.
QColor colour_of(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff));
}

// The pattern name does more than choose the marks: "waves" makes a sector open water for the
// shores and rivers, and a name starting with "river" makes it part of a river.
bool is_water(const world& w, int sector) {
    return w.ground_of(sector).pattern == "waves";
}
bool is_river(const world& w, int sector) {
    return w.ground_of(sector).pattern.starts_with("river");
}

// Draws the marks on a sector whose ground colour is already filled in. A pattern without a branch
// here, such as the river ones, leaves the plain colour.
void draw_pattern(QPainter& painter, const std::string& pattern, const QColor& base, int sector,
                  const QRect& rect) {
    scatter random(sector);
    // The 4 pixel margin gives marks room to reach past their starting point. Sectors are filled
    // one after another, so a mark crossing the border could be painted over by the next fill.
    const QRectF inner = QRectF(rect).adjusted(4, 4, -4, -4);
    const QColor dark = base.darker(135);
    painter.setBrush(Qt::NoBrush);
    if (pattern == "blocks") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(112, 104, 96));
        for (int i = 0; i < 6; ++i) {
            // The area is reduced at the right and bottom because the point is the block's top
            // left corner and the block extends from there.
            const QPointF at = random.point_in(inner.adjusted(0, 0, -4, -3));
            painter.drawRect(QRectF(at, QSizeF(3 + random.next() * 2, 3)));
        }
    } else if (pattern == "fields") {
        painter.setPen(QPen(dark, 1));
        for (int i = 0; i < 3; ++i) {
            // Puts the lines in the middle of three equal bands: with an inner height of 18 they
            // start 3, 9 and 15 pixels down. Each rises 2 pixels to the right.
            const double y = inner.top() + (i + 0.5) * inner.height() / 3;
            painter.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y - 2));
        }
    } else if (pattern == "trees" || pattern == "forest") {
        const int count = pattern == "forest" ? 10 : 5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(base.darker(pattern == "forest" ? 150 : 140));
        for (int i = 0; i < count; ++i) {
            painter.drawEllipse(random.point_in(inner), 2.2, 2.2);
        }
    } else if (pattern == "palms") {
        painter.setPen(QPen(base.darker(150), 1));
        for (int i = 0; i < 5; ++i) {
            const QPointF at = random.point_in(inner);
            painter.drawLine(at + QPointF(-2, -2), at + QPointF(2, 2));
            painter.drawLine(at + QPointF(-2, 2), at + QPointF(2, -2));
        }
    } else if (pattern == "dunes" || pattern == "hills") {
        painter.setPen(QPen(pattern == "hills" ? base.darker(150) : base.darker(125), 1));
        for (int i = 0; i < 3; ++i) {
            const QPointF at = random.point_in(inner.adjusted(2, 3, -4, 0));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
            // 0 to 180 * 16 is the upper half of the ellipse: a hump.
            painter.drawArc(QRectF(at.x() - 4, at.y() - 3, 8, 6), 0, 180 * 16);
        }
    } else if (pattern == "peaks") {
        for (int i = 0; i < 2; ++i) {
            // The feet stand at a quarter and three quarters of the width, 5 and 15 for a width of
            // 20. No random numbers are used, so the peaks stand alike in every sector.
            const QPointF foot(inner.left() + (i + 0.5) * inner.width() / 2, inner.bottom());
            const QPolygonF peak(
                {foot + QPointF(-6, 0), foot + QPointF(0, -11), foot + QPointF(6, 0)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(base.darker(140));
            painter.drawPolygon(peak);
            painter.setBrush(QColor(240, 240, 236));
            // The snow cap shares the summit and keeps to the slopes: 7.5 pixels up, the 11 pixel
            // high triangle is about 1.9 wide on each side of its middle.
            painter.drawPolygon(QPolygonF(
                {foot + QPointF(-2, -7.5), foot + QPointF(0, -11), foot + QPointF(2, -7.5)}));
        }
    } else if (pattern == "reeds") {
        painter.setPen(QPen(dark, 1));
        for (int i = 0; i < 6; ++i) {
            const QPointF at = random.point_in(inner);
            painter.drawLine(at, at + QPointF(0, -3));
        }
    } else if (pattern == "waves") {
        painter.setPen(QPen(base.lighter(125), 1));
        for (int i = 0; i < 3; ++i) {
            const QPointF at = random.point_in(inner.adjusted(0, 2, -6, 0));
            // An upper half circle followed by a lower one, joined at x + 4, makes one ripple 8
            // pixels long.
            painter.drawArc(QRectF(at.x(), at.y() - 2, 4, 4), 0, 180 * 16);
            painter.drawArc(QRectF(at.x() + 4, at.y() - 2, 4, 4), 180 * 16, 180 * 16);
        }
    }
}

void draw_ground(QPainter& painter, const world& w, const sector_layout& layout) {
    for (int sector = 1; sector <= sector_count; ++sector) {
        const auto& g = w.ground_of(sector);
        const QColor base = colour_of(g.colour);
        // The fill must come before the pattern, which is drawn straight onto it.
        painter.fillRect(layout.rect(sector), base);
        draw_pattern(painter, g.pattern, base, sector, layout.rect(sector));
    }
}

// A strip of beach on each side of a land sector that faces open water.
void draw_shores(QPainter& painter, const world& w, const sector_layout& layout) {
    for (int sector = 1; sector <= sector_count; ++sector) {
        // River sectors are not open water here, so they get a beach where they meet the sea.
        // draw_rivers runs later and lays the river over the sand.
        if (is_water(w, sector)) {
            continue;
        }
        const QRect r = layout.rect(sector);
        for (const int direction : {north, south, east, west}) {
            const auto other = neighbour_index(sector, direction);
            // No neighbour means the edge of the map, which gets no beach.
            if (!other || !is_water(w, *other)) {
                continue;
            }
            const int depth = 3;
            QRect strip;
            switch (direction) {
                case north:
                    strip = QRect(r.left(), r.top(), r.width(), depth);
                    break;
                case south:
                    // bottom() and right() of a QRect are the last pixels inside, so the + 1 keeps
                    // the full depth within the sector: with bottom 30 the strip covers rows 28 to
                    // 30.
                    strip = QRect(r.left(), r.bottom() - depth + 1, r.width(), depth);
                    break;
                case east:
                    strip = QRect(r.right() - depth + 1, r.top(), depth, r.height());
                    break;
                default:
                    strip = QRect(r.left(), r.top(), depth, r.height());
                    break;
            }
            painter.fillRect(strip, shore_colour);
        }
    }
}

// The midpoint of a sector's side, towards a direction.
QPointF side_of(const QRect& r, int direction) {
    const QRectF f(r);
    switch (direction) {
        case north:
            return {f.center().x(), f.top()};
        case south:
            return {f.center().x(), f.bottom() + 1};
        case east:
            return {f.right() + 1, f.center().y()};
        // Any direction other than north, south and east is taken as west.
        default:
            return {f.left(), f.center().y()};
    }
}

// Each river sector carries the water on to its river and sea neighbours; along its own
// course it also reaches towards land, where the river rises.
void draw_rivers(QPainter& painter, const world& w, const sector_layout& layout) {
    // The arms of a sector are separate lines that all start at its centre; round caps close the
    // corners where they meet.
    painter.setPen(QPen(water_line, 3, Qt::SolidLine, Qt::RoundCap));
    for (int sector = 1; sector <= sector_count; ++sector) {
        if (!is_river(w, sector)) {
            continue;
        }
        // Only the exact name "river-ns" runs north and south; every other river pattern counts as
        // east and west.
        const bool north_south = w.ground_of(sector).pattern == "river-ns";
        const QPointF centre = layout.centre(sector);
        for (const int direction : {north, south, east, west}) {
            const auto other = neighbour_index(sector, direction);
            const bool flows_on = other && (is_river(w, *other) || is_water(w, *other));
            // True when the direction lies on the river's own axis. For a north-south river north
            // gives true == true, east gives true == false; for the other kind the results swap.
            const bool along = north_south == (direction == north || direction == south);
            const QPointF side = side_of(layout.rect(sector), direction);
            if (flows_on) {
                painter.drawLine(centre, side);
            } else if (along) {
                // A short arm that ends before the border: if the side is 14 pixels away, it is
                // 8.4 long. Land and the map edge both come here, as neither lets the river flow
                // on.
                painter.drawLine(centre, centre + (side - centre) * 0.6);
            }
        }
    }
}

void draw_roads(QPainter& painter, const world& w, const sector_layout& layout) {
    // All wide light lines are drawn before the first narrow dark one. Doing both for each link in
    // turn would let the light edge of a later road cut across an earlier road where they meet.
    for (const auto& [pen, width] :
         {std::pair{QColor(240, 228, 196), 4.0}, std::pair{QColor(122, 75, 42), 2.0}}) {
        painter.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
        for (const auto& [a, b] : w.road_links) {
            painter.drawLine(layout.centre(a), layout.centre(b));
        }
    }
}

void draw_grid(QPainter& painter, const sector_layout& layout) {
    // Black at 40 of 255 opacity, so the ground and roads show through the lines.
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    const QRect grid = layout.grid();
    // Starts at 2 because only the borders between columns are drawn, not the outer edge of the
    // grid; the rows do the same.
    for (int column = 2; column <= grid_size; ++column) {
        const int x = layout.column_left[static_cast<std::size_t>(column)];
        painter.drawLine(x, grid.top(), x, grid.bottom());
    }
    for (int row = 2; row <= grid_size; ++row) {
        const int y = layout.row_top[static_cast<std::size_t>(row)];
        painter.drawLine(grid.left(), y, grid.right(), y);
    }
}

// A small symbol for a sector's special place; returns where it stands.
QRectF draw_mark(QPainter& painter, const std::string& mark, QPointF centre) {
    // Every symbol is built inside this 10 by 10 box. It is returned even for a mark that matches
    // no branch, so a name avoids the place although nothing was drawn.
    const QRectF box(centre - QPointF(5, 5), QSizeF(10, 10));
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    if (mark == "sam") {
        painter.setBrush(QColor(200, 40, 32));
        painter.drawPolygon(
            QPolygonF({QPointF(box.left(), box.bottom()), QPointF(box.center().x(), box.top()),
                       QPointF(box.right(), box.bottom())}));
    } else if (mark == "airport") {
        painter.setBrush(QColor(70, 70, 74));
        // Taking 3 pixels off the top and bottom leaves a runway 10 wide and 4 high.
        painter.drawRect(box.adjusted(0, 3, 0, -3));
        painter.setPen(QPen(QColor(250, 250, 250), 1, Qt::DashLine));
        painter.drawLine(QPointF(box.left() + 1, box.center().y()),
                         QPointF(box.right() - 1, box.center().y()));
    } else if (mark == "hospital") {
        painter.setBrush(QColor(250, 250, 250));
        painter.drawRect(box);
        // Two bars, 2 by 7 and 7 by 2, cross in the middle of the box. fillRect uses no pen, so
        // they get no dark outline.
        painter.fillRect(box.adjusted(4, 1.5, -4, -1.5), QColor(200, 40, 32));
        painter.fillRect(box.adjusted(1.5, 4, -1.5, -4), QColor(200, 40, 32));
    } else if (mark == "prison" || mark == "cellar") {
        painter.setBrush(QColor(48, 44, 40));
        painter.drawRect(box);
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        if (mark == "prison") {
            // Gives bars at 2.5, 5 and 7.5 pixels; the fourth would fall on the right edge at 10
            // and ends the loop.
            for (int bar = 1; box.left() + 2.5 * bar < box.right(); ++bar) {
                const double x = box.left() + 2.5 * bar;
                painter.drawLine(QPointF(x, box.top() + 1), QPointF(x, box.bottom() - 1));
            }
        } else {
            // Two steps, the upper one 2 pixels shorter than the lower.
            painter.drawLine(QPointF(box.left() + 2, box.bottom() - 2.5),
                             QPointF(box.right() - 2, box.bottom() - 2.5));
            painter.drawLine(QPointF(box.left() + 2, box.bottom() - 5),
                             QPointF(box.right() - 4, box.bottom() - 5));
        }
    }
    // The painter is shared, so the fill is switched off again before the next step uses it.
    painter.setBrush(Qt::NoBrush);
    return box;
}

// A mine: a dark shaft with a pair of crossed picks above it.
QRectF draw_mine(QPainter& painter, QPointF centre) {
    const QRectF box(centre - QPointF(5, 5), QSizeF(10, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 32, 26));
    // The ellipse is 12 high and reaches below the box, but only its upper half is drawn: a mound
    // from 3 to 9 pixels below the top of the box, flat underneath.
    painter.drawChord(box.adjusted(0, 3, 0, 5), 0, 180 * 16);
    painter.setPen(QPen(QColor(245, 240, 225), 1.2));
    // The picks come after the shaft so that they lie over it. They run from (1, 0) to (8, 7) and
    // from (9, 0) to (2, 7) in the box, crossing at (5, 4).
    painter.drawLine(box.topLeft() + QPointF(1, 0), box.center() + QPointF(3, 2));
    painter.drawLine(box.topRight() + QPointF(-1, 0), box.center() + QPointF(-3, 2));
    painter.setBrush(Qt::NoBrush);
    return box;
}

// Town names go where they fit: over the town, else above, below, beside it, wherever the
// name stays on the map and covers neither another name nor a symbol.
void draw_town_names(QPainter& painter, const world& w, const sector_layout& layout,
                     std::vector<QRectF> taken) {
    QFont font("DejaVu Sans");
    // A size in pixels does not depend on the screen's resolution, unlike one in points.
    font.setPixelSize(9);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const QRectF map_area(layout.grid());
    for (const auto& t : w.towns) {
        QRectF town_box;
        for (const int sector : t.sectors) {
            // Uniting with the initial null rectangle gives the other one unchanged, so the first
            // sector sets the box.
            town_box = town_box.united(QRectF(layout.rect(sector)));
        }
        const QString name = QString::fromStdString(t.name);
        // One spare pixel at each side, which is why the text starts at label.left() + 1.
        const QSizeF size(metrics.horizontalAdvance(name) + 2, metrics.height());
        const QPointF c = town_box.center();
        const double half_w = size.width() / 2;
        const double half_h = size.height() / 2;
        // Centres of the label in order of preference. The outer ones keep a pixel clear of the
        // town: with its top at 100 and a half height of 5.5, the centre is at 93.5 and the label
        // ends at 99.
        const QPointF candidates[] = {
            c,
            {c.x(), town_box.top() - half_h - 1},
            {c.x(), town_box.bottom() + half_h + 1},
            {town_box.left() - half_w - 1, c.y()},
            {town_box.right() + half_w + 1, c.y()},
        };
        for (const auto& at : candidates) {
            const QRectF label(at - QPointF(half_w, half_h), size);
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) {
                return other.intersects(label);
            });
            if (!map_area.contains(label) || !free) {
                continue;
            }
            QPainterPath path;
            // addText places the baseline, not the top of the letters, so the ascent is added.
            path.addText(label.left() + 1, label.top() + metrics.ascent(), font, name);
            // The light outline goes first and the dark letters over it. The other way round, the
            // inner half of the stroke would cover part of each letter.
            painter.strokePath(
                path, QPen(QColor(250, 246, 232), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(path, QColor(28, 24, 20));
            taken.push_back(label);
            break;
        }
    }
}

}  // namespace

QImage draw_map_picture(const world& w) {
    const sector_layout layout;
    QImage picture(picture_width, picture_height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; filling it all also gives its colour to everything
    // outside the clip.
    picture.fill(band_colour);
    QPainter painter(&picture);
    // Keeps thick lines, round caps and symbols near the edge from spilling into the bands around
    // the grid.
    painter.setClipRect(layout.grid());
    draw_ground(painter, w, layout);
    // Switched on only after the ground, whose marks are drawn without smoothing; the slanted
    // lines, symbols and letters that follow need it.
    painter.setRenderHint(QPainter::Antialiasing);
    draw_shores(painter, w, layout);
    draw_rivers(painter, w, layout);
    draw_roads(painter, w, layout);
    draw_grid(painter, layout);
    std::vector<QRectF> symbols;
    for (int sector = 1; sector <= sector_count; ++sector) {
        const auto& mark = w.entry_of(sector).mark;
        if (!mark.empty()) {
            symbols.push_back(draw_mark(painter, mark, layout.centre(sector)));
        }
    }
    // Mines come after the marks, so in a sector with both the mine lies on top.
    for (const auto& mine : w.mines) {
        symbols.push_back(draw_mine(painter, layout.centre(mine.sector)));
    }
    draw_town_names(painter, w, layout, symbols);
    // Painting is finished before the image is handed out, so no active painter still refers to
    // it.
    painter.end();
    return picture;
}
