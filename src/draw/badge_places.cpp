#include "draw/badge_places.h"

#include <algorithm>
#include <numeric>

namespace {

// Every badge has a frame of one pixel around it.
constexpr int frame = 1;

// The pixels the badges may use: the grid's, down to the picture's last row.
QRect grid_area() {
    const sector_pixels first = pixels_of_sector(1);
    return QRect(QPoint(first.left, first.top), QPoint(map_image_width - 1, map_image_height - 1));
}

// Moves a badge, its frame counted, inside the area.
QRect kept_inside(QRect badge, const QRect& area) {
    const int left =
        std::clamp(badge.left(), area.left() + frame,
                   std::max(area.left() + frame, area.right() - frame - badge.width() + 1));
    const int top =
        std::clamp(badge.top(), area.top() + frame,
                   std::max(area.top() + frame, area.bottom() - frame - badge.height() + 1));
    badge.moveTo(left, top);
    return badge;
}

}  // namespace

QRect enemy_badge_place(const sector_pixels& span, QPoint centre, QSize size) {
    // Right of the way south, which is three pixels wide, and below the tag, ten high.
    const QRect wanted(centre + QPoint(3, 6), size);
    const QRect columns(QPoint(span.left, grid_area().top()),
                        QPoint(span.right, grid_area().bottom()));
    return kept_inside(wanted, columns);
}

QRect mine_badge_centred(QPoint centre, QSize size) {
    return kept_inside(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - 7), size),
                       grid_area());
}

std::vector<QRect> spread_mine_badges(std::vector<QRect> badges) {
    const QRect area = grid_area();
    std::vector<std::size_t> order(badges.size());
    std::iota(order.begin(), order.end(), 0);
    // Rows of the grid lie farther apart than a badge is high: only badges of one row meet.
    std::stable_sort(order.begin(), order.end(), [&badges](std::size_t a, std::size_t b) {
        return std::pair(badges[a].top(), badges[a].center().x()) <
               std::pair(badges[b].top(), badges[b].center().x());
    });
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && badges[order[end]].top() == badges[order[first]].top()) {
            ++end;
        }
        // Left to right, each badge starts after the frame of the one before; then, where the
        // last has crossed the grid's right edge, right to left, each ends before the next.
        for (std::size_t i = first + 1; i < end; ++i) {
            const QRect& before = badges[order[i - 1]];
            QRect& badge = badges[order[i]];
            badge.moveLeft(std::max(badge.left(), before.right() + 1 + 2 * frame));
        }
        for (std::size_t i = end; i-- > first;) {
            QRect& badge = badges[order[i]];
            const int limit =
                i + 1 < end ? badges[order[i + 1]].left() - 1 - 2 * frame : area.right() - frame;
            badge.moveRight(std::min(badge.right(), limit));
        }
        first = end;
    }
    return badges;
}
