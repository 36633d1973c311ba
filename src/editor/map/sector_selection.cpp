/*
 * Turns drags and clicks on the map into the document's set of chosen sectors and paints the
 * choice over the map. The mouse handlers write through the document's select(), and the layer
 * redraws on the document's signals, so the two need not know each other. drag_from_ links the
 * handlers of one drag: it holds the sector where the drag began, and 0 when none is under way.
 * Off the sector page these handlers choose no sectors and the layer paints nothing.
 */
#include "editor/map/sector_selection.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "editor/state/edit_mode.h"
#include "lib/grid/sector_grid.h"

namespace {

bool editing_sectors(const editor_document& document) {
    return document.on_sector_page();
}

}  // namespace

// The corners may come in either order and both count: row 2, column 5 to row 4, column 3 takes
// rows 2 to 4 and columns 3 to 5, nine sectors. The new set replaces the old.
void select_rectangle(editor_document& document, int from, int to) {
    const grid_place a = place_of_sector(from);
    const grid_place b = place_of_sector(to);
    std::set<int> sectors;
    for (int row = std::min(a.row, b.row); row <= std::max(a.row, b.row); ++row) {
        for (int column = std::min(a.column, b.column); column <= std::max(a.column, b.column);
             ++column) {
            sectors.insert(sector_of_place({row, column}));
        }
    }
    document.select(std::move(sectors));
}

void toggle_sector(editor_document& document, int sector) {
    std::set<int> sectors = document.selection();
    if (sectors.empty()) {
        // The current sector is part of every change; Ctrl+click adds to it.
        sectors.insert(document.current_sector());
    }
    // erase gives the number removed, so a sector not found is added. With nothing chosen and 12
    // current, a click on 15 gives {12, 15} and a second one {12}; a click on 12 itself leaves the
    // set empty.
    if (!sectors.erase(sector)) {
        sectors.insert(sector);
    }
    document.select(std::move(sectors));
}

void select_all_sectors(editor_document& document) {
    std::set<int> sectors;
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        sectors.insert(sector);
    }
    document.select(std::move(sectors));
}

sector_selection::sector_selection(map_view& map, editor_document& document)
    : QObject(&map), map_(map), document_(document) {
    bind_mouse();
}

void sector_selection::bind_mouse() {
    map_view* map = &map_;
    connect(map, &map_view::dragged, this, [this](QPoint from, QPoint to) {
        const int first = sector_at(from.x(), from.y());
        const int last = sector_at(to.x(), to.y());
        if (!editing_sectors(document_) || first <= 0 || last <= 0) {
            return;
        }
        drag_from_ = first;
        select_rectangle(document_, first, last);
    });
    // A drag let go off the map picks no sector: its rectangle, which the current sector lies
    // outside, would take that sector along unseen.
    connect(map, &map_view::released_off_map, this, [this] {
        // exchange reads the start and ends the drag in one step; without a drag the choice stays
        // as it was.
        if (std::exchange(drag_from_, 0) > 0) {
            document_.select({});
        }
    });
    // After the documented click, which has made the sector under the pointer the current one.
    connect(map, &map_view::clicked, this, [this](QPoint at) {
        const int released = sector_at(at.x(), at.y());
        // Reset before the page test, so that a drag cut short by a page change leaves no start
        // behind.
        const int from = std::exchange(drag_from_, 0);
        editor_document& document = document_;
        if (!editing_sectors(document)) {
            return;
        }
        // A drag back to its first sector counts as a plain click and empties the choice.
        if (from > 0 && released > 0 && from != released) {
            select_rectangle(document, from, released);
        } else {
            document.select({});
        }
    });
    connect(map, &map_view::modified_click, this,
            [this](QPoint at, Qt::KeyboardModifiers modifiers) {
                // A drag that ends with Shift or Ctrl held is over: the next click starts anew.
                drag_from_ = 0;
                editor_document& document = document_;
                if (!editing_sectors(document)) {
                    // Only the sector page chooses sectors: elsewhere it is a plain click.
                    emit map_.clicked(at);
                    return;
                }
                const int sector = sector_at(at.x(), at.y());
                if (sector <= 0) {
                    return;
                }
                // Shift is tested first and wins when Ctrl is held too.
                if (modifiers & Qt::ShiftModifier) {
                    select_rectangle(document, document.current_sector(), sector);
                } else {
                    toggle_sector(document, sector);
                }
            });
}

selection_layer::selection_layer(map_view& map, const editor_document& document)
    : QWidget(&map), map_(map), document_(document) {
    setObjectName("SectorSelection");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(map.rect());
    const auto redraw = [this] { update(); };
    connect(&document_, &editor_document::selection_changed, this, redraw);
    connect(&document_, &editor_document::current_changed, this, redraw);
    connect(&document_, &editor_document::page_changed, this, redraw);
    map.installEventFilter(this);
}

bool selection_layer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // A child widget does not follow its parent's size by itself.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void selection_layer::paintEvent(QPaintEvent*) {
    if (!editing_sectors(document_) || document_.selection().empty()) {
        return;
    }
    QPainter painter(this);
    painter.scale(map_.zoom(), map_.zoom());
    const QColor fill(40, 120, 255, 90);
    painter.setPen(QPen(selection_edge_colour, 1));
    for (const int sector : document_.targets()) {
        const sector_pixels cell = pixels_of_sector(sector);
        // The half pixel centres the thin pen on the pixels: at zoom 1, left 10 and right 29 give
        // a rectangle from 10.5 to 29.5, whose edge covers pixels 10 and 29.
        const QRectF area(cell.left + 0.5, cell.top + 0.5, cell.right - cell.left,
                          cell.bottom - cell.top);
        painter.fillRect(area, fill);
        painter.drawRect(area);
    }
}
