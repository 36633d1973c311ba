#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

#include "draw/type_looks.h"

// The colours and strokes of the map data overlay, shared by the painter and its legend so
// that the legend shows exactly what the map does.

inline constexpr int way_thickness = 3;

QColor way_colour(way_kind kind);
QColor terrain_colour(terrain ground);
// Black or white, whichever reads on the terrain's colour.
QColor tag_text_colour(terrain ground);

// A way that disagrees with the way back, and a way off the map unlike the default map's.
inline const QColor disagreeing_colour{255, 0, 255};
inline const QColor edge_differs_colour{255, 32, 32};
inline const QColor current_colour{0, 229, 255};
inline const QColor hovered_colour{255, 255, 255};
// Sectors picked out beside the ways (the group's, the changed ones) are framed in dashes of
// their colour between black ones: no way's line is drawn so, nor in these colours.
inline const QColor group_colour{180, 110, 255};
inline const QColor mine_colour{255, 215, 0};
// The three kinds of enemies, in the order yellow, red and black shirts.
inline const QColor yellow_shirts_colour{255, 221, 0};
inline const QColor red_shirts_colour{235, 40, 40};
inline const QColor black_shirts_colour{0, 0, 0};

// The enemies of a sector: a white badge holding a stripe of each kind present and their sum,
// its top-left corner at `corner`. Nothing for a sector without enemies.
void paint_enemy_counts(QPainter& painter, QPoint corner, int yellow, int red, int black);
// The same badge's size as the painter draws it (its frame of one pixel around it not counted),
// and the badge drawn at a place of that size.
QSize enemy_badge_size(const QPainter& painter, int yellow, int red, int black);
void paint_enemy_badge_at(QPainter& painter, const QRect& badge, int yellow, int red, int black);

// A mine: a gold badge with its number and income, centred on `anchor` but kept inside
// `within`.
void paint_mine_badge(QPainter& painter, QPoint anchor, int number, const QString& income,
                      const QRect& within);
// The same badge's text and size (its frame not counted), and the badge drawn at a place.
QString mine_badge_text(int number, const QString& income);
QSize mine_badge_size(const QPainter& painter, const QString& text);
void paint_mine_badge_at(QPainter& painter, const QRect& badge, const QString& text);

// The font of the sector tags and the legend: small and bold, so three letters fit a sector.
QFont tag_font();

// A way stub: `run` is the stretch of pixels from the sector's centre to its edge, `edge_at_end`
// tells which end lies on the edge. Dashes (hard ways) start at the edge, so the two halves
// of a way across an edge meet as one line; an impassable way ends in a bar across it there.
struct stub_run {
    QRect pixels;
    bool horizontal;
    bool edge_at_end;
};
void paint_way_stub(QPainter& painter, const stub_run& run, way_kind kind);

// A frame `thickness` pixels wide just inside the pixels of sector 1..256, or of `area`: solid,
// or in dashes of the colour between black ones.
enum class frame_line { solid, dashed };
void paint_sector_frame(QPainter& painter, int sector, const QColor& colour, int thickness,
                        frame_line line = frame_line::solid);
void paint_frame(QPainter& painter, const QRect& area, const QColor& colour, int thickness,
                 frame_line line);

// A small square centred on a pixel, framed so that it shows on any picture.
void paint_mark(QPainter& painter, QPoint centre, const QColor& colour);
