#include "editor/window/map_keyboard.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScrollArea>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "editor/map/sector_selection.h"
#include "editor/state/edit_mode.h"
#include "editor/window/hover_label.h"
#include "editor/window/main_window.h"
#include "editor/window/page_switching.h"
#include "lib/exe/basic_rules.h"
#include "lib/grid/sector_grid.h"

namespace {

// The frame around the sector the keys act on, over the map picture; shown while the keys are
// in use on the map. Drawn by the painter at the screen's own resolution, on the pixels of the
// view that show the sector at the view's zoom, in the same thin lines at every zoom.
class sector_frame : public QWidget {
  public:
    sector_frame(map_view& map, std::function<int()> sector)
        : QWidget(&map), map_(map), sector_(std::move(sector)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(map.rect());
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QRect cell = map_.view_pixels(pixels_of_sector(sector_()));
        const QRectF area(cell.left() + 0.5, cell.top() + 0.5, cell.width() - 1, cell.height() - 1);
        QPainter painter(this);
        // White under black dashes: the frame shows on light and dark parts of the map alike.
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(area);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(area);
    }

  private:
    const map_view& map_;
    std::function<int()> sector_;
};

std::optional<int> direction_of(int key) {
    switch (key) {
        case Qt::Key_Up:
            return north;
        case Qt::Key_Down:
            return south;
        case Qt::Key_Right:
            return east;
        case Qt::Key_Left:
            return west;
        default:
            return std::nullopt;
    }
}

bool is_click_key(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// Reached with Tab or the map's own key: the keys start afresh and the frame shows. A click sets
// the sector itself, and the window's coming back after a message box keeps the sector the keys had
// reached; the frame shows then only once a key is used, so the mouse user's map looks as it always
// did.
bool came_by_keyboard(const QFocusEvent& event) {
    return event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason ||
           event.reason() == Qt::ShortcutFocusReason;
}

// The corner of the chosen rectangle that Shift and the arrows move: the one farthest from the
// current sector, which stays the other corner. The current sector itself while nothing else is
// chosen.
int far_corner(const editor_document& document) {
    const int current = document.current_sector();
    const std::set<int>& chosen = document.selection();
    if (chosen.empty()) {
        return current;
    }
    const grid_place from = place_of_sector(current);
    grid_place far = from;
    for (const int sector : chosen) {
        const grid_place place = place_of_sector(sector);
        if (std::abs(place.row - from.row) > std::abs(far.row - from.row)) {
            far.row = place.row;
        }
        if (std::abs(place.column - from.column) > std::abs(far.column - from.column)) {
            far.column = place.column;
        }
    }
    return sector_of_place(far);
}

// The shown mine's sector, where the keys start on "Basic Settings"; A1 for a mine off the map.
int shown_mine_sector(const editor_document& document) {
    return mine_sector(document.basic().mines[document.current_mine()]).value_or(1);
}

// A scroll area that shows the map scrolled, or none where the map is shown whole.
QScrollArea* scroll_area_of(map_view& map) {
    QWidget* viewport = map.parentWidget();
    auto* area =
        viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area != nullptr && area->widget() == &map ? area : nullptr;
}

class map_keys : public QObject {
  public:
    map_keys(TForm1& form, map_view& map, key_sector_naming naming)
        : QObject(&map),
          form_(form),
          map_(map),
          naming_(std::move(naming)),
          frame_(new sector_frame(map, [this] { return sector(); })) {
        map.installEventFilter(this);
        // After the click's own handler: the keys go on from the sector clicked.
        connect(&map, &map_view::clicked, this, [this](QPoint at) {
            const int clicked = sector_at(at.x(), at.y());
            if (clicked > 0) {
                chosen_ = clicked;
            }
            frame_->update();
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (came_by_keyboard(static_cast<QFocusEvent&>(*event))) {
                    chosen_ = shown_mine_sector(form_.document());
                    if (form_.document().edit_mode() == basic_settings_page) {
                        name_sector();
                    }
                    frame_->show();
                    bring_into_sight();
                }
                return false;
            case QEvent::FocusOut:
                frame_->hide();
                // A name the keys gave would be left behind, naming no sector of interest.
                if (named_) {
                    naming_(0);
                    named_ = false;
                }
                return false;
            case QEvent::Resize:
                frame_->setGeometry(map_.rect());  // the map at another zoom
                return false;
            case QEvent::KeyPress:
                return key_pressed(static_cast<QKeyEvent&>(*event));
            default:
                return false;
        }
    }

  private:
    // The sector the keys act on: the current sector on "Additional Settings", the one the
    // keys have reached on "Basic Settings", the shown mine's until they have reached one.
    int sector() const {
        const editor_document& document = form_.document();
        if (document.on_sector_page()) {
            return document.current_sector();
        }
        return chosen_ > 0 ? chosen_ : shown_mine_sector(document);
    }

    bool key_pressed(const QKeyEvent& key) {
        const int mode = form_.document().edit_mode();
        if (mode != basic_settings_page && mode != additional_settings_page) {
            return false;
        }
        const bool extend = key.modifiers().testFlag(Qt::ShiftModifier);
        if (const auto direction = direction_of(key.key())) {
            if (mode == additional_settings_page && extend) {
                extend_choice(*direction);
            } else if (const auto next = neighbour_index(sector(), *direction)) {
                if (mode == additional_settings_page) {
                    click(*next);
                    // As a plain click on the map does, a move lets the chosen sectors go.
                    if (form_.document().current_sector() == *next) {
                        form_.document().select({});
                    }
                } else {
                    chosen_ = *next;
                    name_sector();
                }
            }
        } else if (is_click_key(key.key())) {
            click(sector());
        } else {
            return false;
        }
        frame_->show();
        frame_->update();
        bring_into_sight();
        return true;
    }

    // Shift and an arrow: the rectangle from the current sector grows or shrinks by a row or a
    // column at its far corner, as Shift+click on that sector would choose it.
    void extend_choice(int direction) {
        editor_document& document = form_.document();
        const auto next = neighbour_index(far_corner(document), direction);
        if (!next) {
            return;
        }
        if (*next == document.current_sector()) {
            document.select({});
        } else {
            select_rectangle(document, document.current_sector(), *next);
        }
    }

    void click(int index) {
        form_.run([this, index] { pick_sector(form_, index); });
    }

    void name_sector() {
        naming_(sector());
        named_ = true;
    }

    // A map larger than its window scrolls to the sector the keys act on, with a margin of
    // half a sector round it where the map goes on.
    void bring_into_sight() {
        if (QScrollArea* area = scroll_area_of(map_)) {
            const QRect cell = map_.view_pixels(pixels_of_sector(sector()));
            area->ensureVisible(cell.center().x(), cell.center().y(), cell.width(), cell.height());
        }
    }

    TForm1& form_;
    map_view& map_;
    key_sector_naming naming_;
    sector_frame* frame_;
    int chosen_ = 0;  // none yet
    bool named_ = false;
};

}  // namespace

void bind_map_keys(TForm1& form, map_view& map, key_sector_naming naming) {
    new map_keys(form, map, std::move(naming));
}

void bind_map_keyboard(TForm1& form) {
    form.Image1->setFocusPolicy(Qt::TabFocus);
    // Label26 where the pointer would show it over the middle of the sector.
    bind_map_keys(form, *form.Image1, [&form](int sector) {
        if (sector == 0) {
            form.Label26->hide();
            return;
        }
        const sector_pixels cell = pixels_of_sector(sector);
        if (const auto place =
                hover_label_at((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)) {
            show_hover_label(*form.Label26, *place);
        }
    });
    // F6 moves between the panes of a window in most programs: here from any field to the map,
    // on the pages whose map takes keys.
    auto* to_map = new QAction(&form);
    to_map->setObjectName("FocusMap");
    to_map->setShortcut(QKeySequence(Qt::Key_F6));
    to_map->setShortcutContext(Qt::WindowShortcut);
    form.addAction(to_map);
    QObject::connect(to_map, &QAction::triggered, &form, [&form] {
        const int mode = form.document().edit_mode();
        if ((mode == basic_settings_page || mode == additional_settings_page) &&
            !form.Image1->hasFocus()) {
            form.Image1->setFocus(Qt::ShortcutFocusReason);
        }
    });
}
