#include "draw/map_overlay.h"

#include <QFontMetrics>
#include <QString>
#include <array>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/way_findings.h"
#include "lib/map/ways.h"

namespace {

constexpr int tag_height = 10;
constexpr int frame_thickness = 2;

struct sector_place {
    sector_pixels span;
    QPoint centre;
};

sector_place place_of(int sector) {
    const sector_pixels span = pixels_of_sector(sector);
    return {span, QPoint((span.left + span.right + 1) / 2, (span.top + span.bottom + 1) / 2)};
}

// The pixels from the centre to the sector's edge in a direction, three wide.
stub_run stub_towards(const sector_place& place, int direction) {
    const sector_pixels& s = place.span;
    const QPoint c = place.centre;
    const int half = way_thickness / 2;
    switch (direction) {
        case north:
            return {QRect(c.x() - half, s.top, way_thickness, c.y() - s.top), false, false};
        case south:
            return {QRect(c.x() - half, c.y(), way_thickness, s.bottom - c.y() + 1), false, true};
        case west:
            return {QRect(s.left, c.y() - half, c.x() - s.left, way_thickness), true, false};
        default:
            return {QRect(c.x(), c.y() - half, s.right - c.x() + 1, way_thickness), true, true};
    }
}

// Where a mark for the way in `direction` stands: on the edge shared with the neighbour, or
// just inside the map where the way leads off it.
QPoint mark_place(const sector_place& place, int direction, bool at_map_edge) {
    const sector_pixels& s = place.span;
    const QPoint c = place.centre;
    const int inset = at_map_edge ? 3 : 0;
    switch (direction) {
        case north:
            return {c.x(), s.top + inset};
        case south:
            return {c.x(), at_map_edge ? s.bottom - inset : s.bottom + 1};
        case west:
            return {s.left + inset, c.y()};
        default:
            return {at_map_edge ? s.right - inset : s.right + 1, c.y()};
    }
}

void paint_ways(QPainter& painter, const sector_table& sectors, int sector,
                const sector_place& place) {
    for (int direction : {north, south, east, west}) {
        const way_kind kind = look_of_type(way_towards(sectors[sector], direction)).kind;
        paint_way_stub(painter, stub_towards(place, direction), kind);
    }
}

void paint_tag(QPainter& painter, const QFontMetrics& metrics, int type, QPoint centre) {
    const QString text = QString::fromStdString(tag_text(type));
    const int width = metrics.horizontalAdvance(text) + 4;
    const QRect tag(centre.x() - width / 2, centre.y() - tag_height / 2, width, tag_height);
    const terrain ground = look_of_type(type).ground;
    painter.fillRect(tag, terrain_colour(ground));
    painter.setPen(tag_text_colour(ground));
    painter.drawText(tag, Qt::AlignCenter, text);
}

// Each disagreeing pair once, from its northern or western sector, and every way off the map
// that differs from the reference.
void paint_way_marks(QPainter& painter, const sector_table& sectors, const sector_table& reference,
                     int sector, const sector_place& place) {
    for (int direction : {north, south, east, west}) {
        if (edge_way_differs(sectors, reference, sector, direction)) {
            paint_mark(painter, mark_place(place, direction, true), edge_differs_colour);
        } else if ((direction == south || direction == east) &&
                   way_disagrees(sectors, sector, direction)) {
            paint_mark(painter, mark_place(place, direction, false), disagreeing_colour);
        }
    }
}

bool is_sector(int index) {
    return index >= 1 && index <= sector_count;
}

}  // namespace

void paint_map_overlay(QPainter& painter, const QRect& map_area, const sector_table& sectors,
                       const sector_table& reference, const overlay_marks& marks) {
    painter.save();
    painter.translate(map_area.topLeft());
    if (map_area.size() != QSize(map_image_width, map_image_height)) {
        painter.scale(map_area.width() / double(map_image_width),
                      map_area.height() / double(map_image_height));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    std::array<sector_place, sector_count + 1> places;
    for (int sector = 1; sector <= sector_count; ++sector) {
        places[sector] = place_of(sector);
        paint_ways(painter, sectors, sector, places[sector]);
    }
    painter.setFont(tag_font());
    const QFontMetrics metrics = painter.fontMetrics();
    for (int sector = 1; sector <= sector_count; ++sector) {
        const sector_record& record = sectors[sector];
        const QPoint centre = places[sector].centre;
        if (!marks.light) {
            paint_tag(painter, metrics, record.sector_type, centre);
        }
        paint_enemy_counts(painter, centre + QPoint(0, tag_height / 2), record.yellow_shirts,
                           record.red_shirts, record.black_shirts);
    }
    for (const int sector : marks.group_sectors) {
        if (is_sector(sector)) {
            paint_sector_frame(painter, sector, group_colour, frame_thickness);
        }
    }
    for (const mine_mark& mine : marks.mines) {
        if (is_sector(mine.sector)) {
            const sector_place& place = places[mine.sector];
            paint_mine_badge(painter, {place.centre.x(), place.span.top + 4}, mine.number,
                             mine.income);
        }
    }
    // The marks of the ways last but for the frames: a mine's badge never hides one.
    for (int sector = 1; sector <= sector_count; ++sector) {
        paint_way_marks(painter, sectors, reference, sector, places[sector]);
    }
    if (is_sector(marks.hovered)) {
        paint_sector_frame(painter, marks.hovered, hovered_colour, frame_thickness);
    }
    if (is_sector(marks.current)) {
        paint_sector_frame(painter, marks.current, current_colour, frame_thickness);
    }
    painter.restore();
}
