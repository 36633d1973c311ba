#pragma once

// The map data drawn over the map picture. The editor's window and hmktool's render command
// both draw with this one painter, so a map looks the same in both.
//
// For every sector: a small tag with its type's abbreviation, coloured by terrain, and under
// it, where the sector has enemies, their sum behind a coloured stripe for each kind; for every
// way a stub from the sector's centre to its edge, coloured and stroked by the way's kind, so
// that at a shared edge the way out and the way back meet from both sides. A pair of ways that
// disagree, and a way off the map that is not the default map's, carry a mark on that edge.
// Sector places come from the grid (pixels_of_sector), the rule a click on the map follows.

#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "lib/map/sector_record.h"

// A mine as the map shows it: its number and income on its sector.
struct mine_mark {
    int sector = 0;  // 1..256; a mine off the map is not drawn
    int number = 0;  // 1..6
    QString income = {};
    bool operator==(const mine_mark&) const = default;
};

// What the window picks out beside the map data. Sectors by index 1..256; 0 for none.
struct overlay_marks {
    int hovered = 0;
    int current = 0;
    std::vector<mine_mark> mines = {};    // "Basic Settings": the six mines
    std::vector<int> group_sectors = {};  // "Basic Settings": the sectors the shown group names
    // The light mode: no veil, no tags, no enemy counts and only the ends of the ways at the
    // edges, so that the picture's own names stay readable; the marks and the mines stay.
    bool light = false;
    bool operator==(const overlay_marks&) const = default;
};

// The overlay whole, or one of the two parts a window keeps apart so that the frame of the
// sector under the pointer moves between them without the map data drawn again: everything
// under that frame (the ways, the tags, the group's frames), and everything over it (the
// frame of the sector being edited, the badges, the marks of the ways). The parts leave
// `marks.hovered` out; the pointer's frame goes between them (paint_pointer_frame).
enum class overlay_part { whole, under_pointer_frame, over_pointer_frame };

// Paints the overlay onto `map_area`, which shows the map picture stretched to it as the
// window's map does (473 × 405 there; any other size is scaled to it). `reference` is the map
// whose ways off the map's edge count as right: the default map data.
void paint_map_overlay(QPainter& painter, const QRect& map_area, const sector_table& sectors,
                       const sector_table& reference, const overlay_marks& marks,
                       overlay_part part = overlay_part::whole);

// The frame of the sector 1..256 under the pointer, as the whole overlay draws it.
void paint_pointer_frame(QPainter& painter, const QRect& map_area, int sector);
// The pixels of `map_area` that frame covers, rounded outwards.
QRect pointer_frame_area(const QRect& map_area, int sector);
