/*
 * Draws the map data in the coordinates of the map image, under a scoped object that moves and
 * scales the painter and restores it at the end. Each paint works out the sectors' places once,
 * and the passes share that table. The order of the passes is the stacking order: ways, tags,
 * group frames, the hovered frame, the current sector's frame, badges, and last the marks on the
 * ways. The two split parts run the same functions as the whole, so the lower part, the pointer's
 * frame and the upper part painted in turn stack alike.
 */
#include "draw/map_overlay.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <array>

#include "draw/badge_places.h"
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

// The span's right and bottom are its last pixels, so the centre is taken from one past them:
// columns 10 to 37 give (10 + 37 + 1) / 2 = 24, with 14 columns before it and 14 from it on.
sector_place place_of(int sector) {
    const sector_pixels span = pixels_of_sector(sector);
    return {span, QPoint((span.left + span.right + 1) / 2, (span.top + span.bottom + 1) / 2)};
}

// The pixels from the centre to the sector's edge in a direction, three wide.
stub_run stub_towards(const sector_place& place, int direction) {
    const sector_pixels& s = place.span;
    const QPoint c = place.centre;
    const int half = way_thickness / 2;
    // The north and west runs stop just before the centre pixel and the south and east runs start
    // on it, so opposite stubs neither overlap nor leave a gap.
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
    // Three is half of paint_mark's seven-pixel square, rounded down: centred on s.top + 3, its
    // colour covers s.top to s.top + 6 and stays on the map. Only the white rim falls a pixel
    // outside.
    const int inset = at_map_edge ? 3 : 0;
    switch (direction) {
        case north:
            return {c.x(), s.top + inset};
        case south:
            // One past the last row, where an adjoining sector below begins, so the mark straddles
            // the border; the east case does the same with columns.
            return {c.x(), at_map_edge ? s.bottom - inset : s.bottom + 1};
        case west:
            return {s.left + inset, c.y()};
        default:
            return {at_map_edge ? s.right - inset : s.right + 1, c.y()};
    }
}

// In the light mode only the part of a stub next to the edge: the middle of the sector, where
// the picture's names stand, stays clear.
constexpr int light_stub_length = 6;
// Shortens a copy of the run at its centre end and keeps its flags, so paint_way_stub still counts
// dashes from the same edge. Columns 24 to 37 with the edge at the end become 32 to 37; a run of
// six pixels or fewer stays whole.
stub_run edge_part(stub_run run) {
    QRect& r = run.pixels;
    if (run.horizontal) {
        const int keep = std::min(light_stub_length, r.width());
        r = run.edge_at_end ? QRect(r.right() - keep + 1, r.top(), keep, r.height())
                            : QRect(r.left(), r.top(), keep, r.height());
    } else {
        const int keep = std::min(light_stub_length, r.height());
        r = run.edge_at_end ? QRect(r.left(), r.bottom() - keep + 1, r.width(), keep)
                            : QRect(r.left(), r.top(), r.width(), keep);
    }
    return run;
}

void paint_ways(QPainter& painter, const sector_table& sectors, int sector,
                const sector_place& place, bool light) {
    for (int direction : {north, south, east, west}) {
        // Ways and sector types go through the same look_of_type: a way uses the kind it gives, a
        // tag the ground.
        const way_kind kind = look_of_type(way_towards(sectors[sector], direction)).kind;
        const stub_run run = stub_towards(place, direction);
        paint_way_stub(painter, light ? edge_part(run) : run, kind);
    }
}

// The caller must have set the tag font on the painter and taken `metrics` from it, as the width
// is measured with one and the text drawn with the other. The four extra pixels leave two on
// either side of the text.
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
        // Tested first, so that a direction gets one mark at most: a difference from the reference
        // wins over a disagreement with the neighbour.
        if (edge_way_differs(sectors, reference, sector, direction)) {
            paint_mark(painter, mark_place(place, direction, true), edge_differs_colour);
        } else if ((direction == south || direction == east) &&
                   way_disagrees(sectors, sector, direction)) {
            paint_mark(painter, mark_place(place, direction, false), disagreeing_colour);
        }
    }
}

// The tables here have sector_count + 1 entries, with slot 0 unused. A sector number taken from
// `marks` must pass this test before it indexes them; 0, which stands for none, fails it.
bool is_sector(int index) {
    return index >= 1 && index <= sector_count;
}

void paint_enemy_badges(QPainter& painter, const sector_table& sectors,
                        const std::array<sector_place, sector_count + 1>& places) {
    for (int sector = 1; sector <= sector_count; ++sector) {
        const sector_record& r = sectors[sector];
        const QSize size = enemy_badge_size(painter, r.yellow_shirts, r.red_shirts, r.black_shirts);
        // A sector without enemies measures as an empty size and gets no badge.
        if (!size.isEmpty()) {
            paint_enemy_badge_at(
                painter, enemy_badge_place(places[sector].span, places[sector].centre, size),
                r.yellow_shirts, r.red_shirts, r.black_shirts);
        }
    }
}

// Needs all the badges measured before any is drawn, since the place of one can depend on the
// others. A mine off the map enters neither list, which keeps `texts` and `badges` in step.
void paint_mine_badges(QPainter& painter, const std::vector<mine_mark>& mines,
                       const std::array<sector_place, sector_count + 1>& places) {
    std::vector<QString> texts;
    std::vector<QRect> badges;
    for (const mine_mark& mine : mines) {
        if (is_sector(mine.sector)) {
            texts.push_back(mine_badge_text(mine.number, mine.income));
            badges.push_back(mine_badge_centred(places[mine.sector].centre,
                                                mine_badge_size(painter, texts.back())));
        }
    }
    // The rectangles must come back in the order they went in, as badges[i] is drawn with texts[i]
    // below.
    badges = spread_mine_badges(std::move(badges));
    for (std::size_t i = 0; i < badges.size(); ++i) {
        paint_mine_badge_at(painter, badges[i], texts[i]);
    }
}

// Draws on `map_area` as on the 473 × 405 map: the painter moved and scaled to it.
class map_area_painting {
  public:
    map_area_painting(QPainter& painter, const QRect& map_area) : painter_(painter) {
        painter_.save();
        // The shift comes before the scale, so that the offset counts in the caller's pixels and
        // is not itself scaled. With the area at (24, 21) and twice the map's size, the map's
        // pixel (10, 10) lands on (44, 41).
        painter_.translate(map_area.topLeft());
        if (map_area.size() != QSize(map_image_width, map_image_height)) {
            painter_.scale(map_area.width() / double(map_image_width),
                           map_area.height() / double(map_image_height));
        }
        // A scaled fill whose edge falls between two pixels keeps a hard border this way, instead
        // of blending with the picture.
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~map_area_painting() { painter_.restore(); }
    // A copy would restore the painter a second time when destroyed, and undo a state that the
    // caller had saved.
    map_area_painting(const map_area_painting&) = delete;
    map_area_painting& operator=(const map_area_painting&) = delete;

  private:
    QPainter& painter_;
};

using sector_places = std::array<sector_place, sector_count + 1>;

void paint_under_pointer_frame(QPainter& painter, const sector_table& sectors,
                               const overlay_marks& marks, const sector_places& places) {
    // The ways of all the sectors go first, so that the tags cover the middles where the stubs
    // meet.
    for (int sector = 1; sector <= sector_count; ++sector) {
        paint_ways(painter, sectors, sector, places[sector], marks.light);
    }
    // A mine's badge stands where its sector's tag would.
    std::array<bool, sector_count + 1> has_mine{};
    for (const mine_mark& mine : marks.mines) {
        if (is_sector(mine.sector)) {
            has_mine[mine.sector] = true;
        }
    }
    painter.setFont(tag_font());
    // Read only after the font is set, because the painter's metrics describe its current font;
    // taken earlier, they would size the tags for another one.
    const QFontMetrics metrics = painter.fontMetrics();
    for (int sector = 1; sector <= sector_count; ++sector) {
        if (!marks.light && !has_mine[sector]) {
            paint_tag(painter, metrics, sectors[sector].sector_type, places[sector].centre);
        }
    }
    for (const int sector : marks.group_sectors) {
        if (is_sector(sector)) {
            paint_sector_frame(painter, sector, group_colour, frame_thickness, frame_line::dashed);
        }
    }
}

void paint_over_pointer_frame(QPainter& painter, const sector_table& sectors,
                              const sector_table& reference, const overlay_marks& marks,
                              const sector_places& places) {
    if (is_sector(marks.current)) {
        paint_sector_frame(painter, marks.current, current_colour, frame_thickness);
    }
    // The badges over the frames, so that no frame runs through their digits, and the marks of
    // the ways over everything.
    if (!marks.light) {
        paint_enemy_badges(painter, sectors, places);
    }
    paint_mine_badges(painter, marks.mines, places);
    for (int sector = 1; sector <= sector_count; ++sector) {
        paint_way_marks(painter, sectors, reference, sector, places[sector]);
    }
}

}  // namespace

void paint_map_overlay(QPainter& painter, const QRect& map_area, const sector_table& sectors,
                       const sector_table& reference, const overlay_marks& marks,
                       overlay_part part) {
    const map_area_painting on_map(painter, map_area);
    sector_places places;
    // Filled from 1, as sectors are numbered; the passes below read no place before this loop has
    // set it.
    for (int sector = 1; sector <= sector_count; ++sector) {
        places[sector] = place_of(sector);
    }
    // Each part is kept out by naming the opposite one, so `whole` passes both this test and the
    // one further down.
    if (part != overlay_part::over_pointer_frame) {
        paint_under_pointer_frame(painter, sectors, marks, places);
    }
    // Only the whole overlay draws this frame itself; for the split parts the caller paints it
    // between them with paint_pointer_frame.
    if (part == overlay_part::whole && is_sector(marks.hovered)) {
        paint_sector_frame(painter, marks.hovered, hovered_colour, frame_thickness);
    }
    if (part != overlay_part::under_pointer_frame) {
        paint_over_pointer_frame(painter, sectors, reference, marks, places);
    }
}

void paint_pointer_frame(QPainter& painter, const QRect& map_area, int sector) {
    if (is_sector(sector)) {
        const map_area_painting on_map(painter, map_area);
        paint_sector_frame(painter, sector, hovered_colour, frame_thickness);
    }
}

// Works out in numbers what the painter's shift and scale do to the frame, so the two must change
// together. A sector outside 1 to sector_count gives an empty rectangle.
QRect pointer_frame_area(const QRect& map_area, int sector) {
    if (!is_sector(sector)) {
        return {};
    }
    const sector_pixels span = pixels_of_sector(sector);
    const double x_scale = map_area.width() / double(map_image_width);
    const double y_scale = map_area.height() / double(map_image_height);
    const QRectF scaled(span.left * x_scale, span.top * y_scale,
                        (span.right - span.left + 1) * x_scale,
                        (span.bottom - span.top + 1) * y_scale);
    // At twice the width, columns 10 to 37 become 20 to 75, and the extra pixel on each side makes
    // them 19 to 76 before the area's offset is added. That margin leaves room for the painter
    // rounding a scaled edge the other way.
    return scaled.toAlignedRect().translated(map_area.topLeft()).adjusted(-1, -1, 1, 1);
}
