#include "editor/map/tool_layer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

#include "editor/form/map_view.h"
#include "editor/map/tool_cursors.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/map_strokes.h"

namespace {

bool is_undo_or_redo(const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    return pressed == QKeySequence(Qt::CTRL | Qt::Key_Z) ||
           pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) ||
           pressed == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

QRectF area_of(int sector) {
    const sector_pixels cell = pixels_of_sector(sector);
    return {cell.left + 0.5, cell.top + 0.5, static_cast<qreal>(cell.right - cell.left),
            static_cast<qreal>(cell.bottom - cell.top)};
}

}  // namespace

tool_layer::tool_layer(map_view& map) : QWidget(&map), map_(map) {
    setObjectName("MapTool");
    setMouseTracking(true);
    setGeometry(map.rect());
    hide();
    map.installEventFilter(this);
}

void tool_layer::use(map_tool tool, const QColor& colour) {
    tool_ = tool;
    colour_ = colour;
    setCursor(tool_cursor(tool));
    update();
}

void tool_layer::set_shown(bool shown) {
    if (pressed_) {
        shown_after_stroke_ = shown;
        return;
    }
    if (shown == isVisible()) {
        return;
    }
    if (shown) {
        raise();  // over the overlay and the chosen sectors' layer, made before it
    }
    setVisible(shown);
}

void tool_layer::drop_stroke() {
    dropped_ = true;
    visited_.clear();
    update();
}

void tool_layer::reach(QPoint at) {
    const int sector = sector_at(at.x(), at.y());
    if (sector > 0 && (visited_.empty() || visited_.back() != sector)) {
        visited_.push_back(sector);
        update();
    }
}

void tool_layer::abandon_stroke() {
    forget_stroke();
    set_shown(shown_after_stroke_);
}

void tool_layer::forget_stroke() {
    pressed_ = false;
    dropped_ = true;
    visited_.clear();
    watch_keys(false);
    update();
}

void tool_layer::watch_keys(bool watched) {
    if (watched) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

// A window closed while the button is held takes the release with it.
void tool_layer::hideEvent(QHideEvent* event) {
    if (pressed_) {
        forget_stroke();
    }
    QWidget::hideEvent(event);
}

void tool_layer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_) {
        // Another button during a stroke (the context menu's) ends it unmade: the menu takes
        // the release, and no stroke may wait for one that never comes.
        if (pressed_) {
            abandon_stroke();
        }
        event->ignore();
        return;
    }
    pressed_ = true;
    dropped_ = false;
    shown_after_stroke_ = true;
    visited_.clear();
    watch_keys(true);
    reach(map_.map_point(event->position()));
}

void tool_layer::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = map_.map_point(event->position());
    emit map_.pointer_moved(at);
    if (pressed_ && !(event->buttons() & Qt::LeftButton)) {
        abandon_stroke();  // the release went elsewhere (a popup, another window)
        return;
    }
    // A stroke goes on while the pointer is over the map; a fill takes the first sector the
    // button held reached.
    const bool stroking = pressed_ && !dropped_ && (tool_ != map_tool::fill || visited_.empty());
    if (stroking && rect().contains(event->position().toPoint())) {
        reach(at);
    }
}

void tool_layer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    watch_keys(false);
    const std::vector<int> stroke = std::exchange(visited_, {});
    update();
    set_shown(shown_after_stroke_);
    if (!stroke.empty()) {
        emit stroke_ended(tool_, stroke);
    }
}

bool tool_layer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &map_ && event->type() == QEvent::Resize) {
        setGeometry(map_.rect());
    }
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (pressed_ && key && is_undo_or_redo(static_cast<QKeyEvent&>(*event))) {
        // Taken before any field or shortcut sees it; the press drops the stroke.
        if (event->type() == QEvent::KeyPress) {
            drop_stroke();
        }
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The stroke under way, as it will be made: the path with the jumps filled in, its sectors
// tinted, and for a way path the line through their middles.
void tool_layer::paintEvent(QPaintEvent*) {
    if (visited_.empty()) {
        return;
    }
    const std::vector<int> path = stroke_path(visited_);
    QPainter painter(this);
    painter.scale(map_.zoom(), map_.zoom());
    QColor tint = colour_;
    tint.setAlpha(110);
    painter.setPen(QPen(Qt::white, 1));
    for (const int sector : path) {
        painter.fillRect(area_of(sector), tint);
        painter.drawRect(area_of(sector));
    }
    if (tool_ == map_tool::way_path && path.size() > 1) {
        QPolygonF line;
        for (const int sector : path) {
            line << area_of(sector).center();
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
        painter.setPen(QPen(colour_, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
}
