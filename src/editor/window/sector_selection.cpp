/*
 * Keeps the set of sectors that a change on the sector page applies to, and paints them over the
 * map. Mouse signals from Image1 are turned into sector numbers and then into a rectangle, a
 * toggle or a clear. All of these end in set(), which signals a change only when the set differs,
 * and the layer repaints on that signal. The current sector is held in the shared editor state and
 * is joined to the chosen ones when targets() is called.
 */
#include "editor/window/sector_selection.h"

#include <QEvent>
#include <QPainter>
#include <QTabWidget>
#include <algorithm>

#include "editor/form/main_window.h"
#include "editor/form/map_view.h"
#include "editor/state/edit_mode.h"
#include "editor/state/editor_state.h"
#include "lib/grid/sector_grid.h"

namespace {

bool editing_sectors() {
    return state.edit_mode == additional_settings_page;
}

}  // namespace

sector_selection::sector_selection(TForm1& form) : QObject(&form), form_(form) {
    bind_mouse();
}

void sector_selection::bind_mouse() {
    map_view* map = form_.Image1;
    connect(map, &map_view::dragged, this, [this](QPoint from, QPoint to) {
        // A drag step with either end off the sectors is ignored, so the rectangle stays as the
        // last valid step left it.
        const int first = sector_at(from.x(), from.y());
        const int last = sector_at(to.x(), to.y());
        if (!editing_sectors() || first <= 0 || last <= 0) {
            return;
        }
        drag_from_ = first;
        select_rectangle(first, last);
    });
    // After the documented click, which has made the sector under the pointer the current one.
    connect(map, &map_view::clicked, this, [this](QPoint at) {
        const int released = sector_at(at.x(), at.y());
        // The start is reset before the page is checked, so an old drag cannot leak into a later
        // click.
        const int from = std::exchange(drag_from_, 0);
        if (!editing_sectors()) {
            return;
        }
        if (from > 0 && released > 0 && from != released) {
            select_rectangle(from, released);
        } else {
            // A plain click ends here, and so does a drag released off the sectors or back on the
            // sector it started in.
            clear();
        }
    });
    connect(map, &map_view::modified_click, this,
            [this](QPoint at, Qt::KeyboardModifiers modifiers) {
                // A drag that ends with Shift or Ctrl held is over: the next click starts anew.
                drag_from_ = 0;
                if (!editing_sectors()) {
                    // Only the sector page chooses sectors: elsewhere it is a plain click.
                    emit form_.Image1->clicked(at);
                    return;
                }
                const int sector = sector_at(at.x(), at.y());
                if (sector <= 0) {
                    return;
                }
                // Shift wins when both keys are held. The current sector is the fixed corner and
                // is not moved here.
                if (modifiers & Qt::ShiftModifier) {
                    select_rectangle(state.current_sector, sector);
                } else {
                    toggle(sector);
                }
            });
}

std::vector<int> sector_selection::targets() const {
    std::set<int> all = chosen_;
    // The set drops a duplicate when the current sector is chosen as well, and keeps the numbers
    // ascending.
    all.insert(state.current_sector);
    return {all.begin(), all.end()};
}

void sector_selection::select_rectangle(int from, int to) {
    const grid_place a = place_of_sector(from);
    const grid_place b = place_of_sector(to);
    std::set<int> sectors;
    // Either corner may come first. Sectors are numbered from 1 along the rows, so on a grid 16
    // wide the corners 18 (row 2, column 2) and 35 (row 3, column 3) give 18, 19, 34 and 35.
    for (int row = std::min(a.row, b.row); row <= std::max(a.row, b.row); ++row) {
        for (int column = std::min(a.column, b.column); column <= std::max(a.column, b.column);
             ++column) {
            sectors.insert((row - 1) * grid_size + column);
        }
    }
    set(std::move(sectors));
}

void sector_selection::toggle(int sector) {
    std::set<int> sectors = chosen_;
    if (sectors.empty()) {
        // The current sector is part of every change; Ctrl+click adds to it.
        sectors.insert(state.current_sector);
    }
    // With nothing chosen and sector 5 current, Ctrl+click on 6 gives {5, 6}; a second one leaves
    // {5}, which set() turns into no selection.
    if (!sectors.erase(sector)) {
        sectors.insert(sector);
    }
    set(std::move(sectors));
}

void sector_selection::select_all() {
    std::set<int> sectors;
    for (int sector = 1; sector <= grid_size * grid_size; ++sector) {
        sectors.insert(sector);
    }
    set(std::move(sectors));
}

void sector_selection::clear() {
    set({});
}

void sector_selection::set(std::set<int> sectors) {
    // One sector chosen is the current one alone: no selection to show.
    if (sectors.size() == 1 && *sectors.begin() == state.current_sector) {
        sectors.clear();
    }
    // Drag steps that stay within the same sectors cause no signal and no repaint.
    if (sectors != chosen_) {
        chosen_ = std::move(sectors);
        emit changed();
    }
}

selection_layer::selection_layer(TForm1& form, const sector_selection& selection)
    : QWidget(form.Image1), selection_(selection) {
    setObjectName("SectorSelection");
    // The layer covers the whole map, so without this it would take the clicks and drags meant for
    // Image1.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(form.Image1->rect());
    connect(&selection, &sector_selection::changed, this, [this] { update(); });
    // What is painted depends on the page. update() only schedules the painting, so the edit mode
    // is read later, not during the signal.
    connect(form.PageControl1, &QTabWidget::currentChanged, this, [this] { update(); });
    form.Image1->installEventFilter(this);
}

bool selection_layer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // The layer is not in a layout, so it follows the map's size by hand.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void selection_layer::paintEvent(QPaintEvent*) {
    if (!editing_sectors() || selection_.empty()) {
        return;
    }
    QPainter painter(this);
    const QColor fill(40, 120, 255, 90);
    painter.setPen(QPen(selection_edge_colour, 1));
    for (const int sector : selection_.targets()) {
        const sector_pixels cell = pixels_of_sector(sector);
        // The half pixel puts the frame on pixel centres: a cell from 32 to 47 is framed from 32.5
        // to 47.5.
        const QRectF area(cell.left + 0.5, cell.top + 0.5, cell.right - cell.left,
                          cell.bottom - cell.top);
        painter.fillRect(area, fill);
        painter.drawRect(area);
    }
}
