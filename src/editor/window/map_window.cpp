#include "editor/window/map_window.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "draw/map_strips.h"
#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/map/legend_view.h"
#include "editor/map/map_data_layer.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/map_tools.h"
#include "editor/map/sector_selection.h"
#include "editor/window/main_window.h"
#include "editor/window/map_keyboard.h"
#include "editor/window/map_window_settings.h"
#include "editor/window/map_zoom.h"
#include "editor/window/page_switching.h"
#include "lib/grid/sector_grid.h"

namespace {

// Two columns of the legend.
constexpr int side_legend_width = 240;

// Ctrl with the wheel zooms about the point under the pointer; the wheel alone scrolls.
class map_scroll_area : public QScrollArea {
  public:
    explicit map_scroll_area(map_window& window) : window_(window) {}

  protected:
    void wheelEvent(QWheelEvent* event) override {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QScrollArea::wheelEvent(event);
            return;
        }
        const int turned = event->angleDelta().y();
        if (turned != 0) {
            window_.zoom_by(turned > 0 ? 1 : -1, event->position().toPoint());
        }
        event->accept();
    }

  private:
    map_window& window_;
};

// The column numbers and the row letters over the zoomed map, as Image2 and Image3 lie over
// Image1: drawn at the zoom and the screen's pixels, so they stay sharp.
class zoomed_strips : public QWidget {
  public:
    explicit zoomed_strips(map_view& map) : QWidget(&map), map_(map) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(map.rect());
        map.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            setGeometry(map_.rect());
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        const qreal scale = map_.zoom();
        const qreal ratio = scale * devicePixelRatioF();
        if (columns_.isNull() || columns_.devicePixelRatio() != ratio) {
            columns_ = column_number_strip(ratio);
            rows_ = row_letter_strip(ratio);
        }
        QPainter painter(this);
        painter.scale(scale, scale);
        painter.drawImage(QPointF(0, 0), columns_);
        painter.drawImage(QPointF(0, 0), rows_);
    }

  private:
    const map_view& map_;
    QImage columns_;
    QImage rows_;
};

}  // namespace

map_window::map_window(TForm1& form, map_overlay_layer& overlay, map_tools& tools)
    : QWidget(&form, Qt::Window),
      form_(form),
      map_(new map_view(nullptr)),
      scroll_(new map_scroll_area(*this)) {
    setObjectName("MapWindow");
    setWindowTitle(QString("Map - ") + window_caption);
    scroll_->setObjectName("MapWindowArea");
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    // A stop of Tab, where the arrow keys scroll; a click leaves the keys with the map.
    scroll_->setFocusPolicy(Qt::TabFocus);
    scroll_->setWidget(map_);
    build_map(overlay, tools);
    QWidget* side = build_side();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(scroll_, 1);
    row->addWidget(side);
    add_keys();

    // The legend follows what the map shows; while the window is hidden it waits for its show.
    const auto refresh = [this] {
        if (isVisible()) {
            show_legend();
        }
    };
    const editor_document& document = form.document();
    connect(&document, &editor_document::sectors_changed, this, refresh);
    connect(&document, &editor_document::basic_changed, this, refresh);
    connect(&document, &editor_document::current_changed, this, refresh);
    connect(&document, &editor_document::page_changed, this, refresh);
    connect(&document, &editor_document::selection_changed, this, refresh);
    connect(overlay.light_action(), &QAction::toggled, this, refresh);

    const std::optional<double> kept = restore_map_window(*this);
    map_->set_zoom(map_zoom_step(kept.value_or(first_map_zoom), 0));
    if (!kept) {
        // First opened: the map at its first zoom with the legend beside it, as far as the
        // screen has room.
        const QSize wanted = map_->size() + QSize(side->sizeHint().width() + 4, 4);
        resize(wanted.boundedTo(screen()->availableGeometry().size() * 0.9));
        place_beside_editor();
    }
    for (const QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &map_window::follow_pointer);
    }
    show_caption(0);
    // The editor's close ends the program without hiding this window: its place is kept then.
    form.installEventFilter(this);
}

void map_window::build_map(map_overlay_layer& overlay, map_tools& tools) {
    editor_document& document = form_.document();
    map_view* main_map = form_.Image1;
    map_->setObjectName("MapWindowMap");
    map_->setAccessibleName("Strategic map, zoomed");
    map_->setFocusPolicy(Qt::StrongFocus);
    map_->set_picture(main_map->picture());
    connect(main_map, &map_view::picture_changed, map_,
            [this, main_map] { map_->set_picture(main_map->picture()); });

    data_ = new map_data_layer(*map_, document, overlay.reference());
    data_->setObjectName("MapWindowData");
    data_->set_light(overlay.light_action()->isChecked());
    connect(overlay.light_action(), &QAction::toggled, data_, &map_data_layer::set_light);

    // The documented click first: the chosen sectors go on from the sector it made current.
    connect(map_, &map_view::clicked, this, [this](QPoint at) {
        const int sector = sector_at(at.x(), at.y());
        form_.run([this, sector] { pick_sector(form_, sector); });
    });
    new sector_selection(*map_, document);
    new selection_layer(*map_, document);
    tools.add_map(*map_);
    new zoomed_strips(*map_);
    // The map's keys, as on Image1; on "Basic Settings" the caption names the sector they have
    // reached, where Image1 moves the hover label.
    bind_map_keys(form_, *map_, [this](int sector) {
        key_sector_ = sector;
        show_caption(0);
    });

    // The pointer is the hand on "Additional Settings", as over Image1.
    const auto pointer = [this] {
        map_->setCursor(form_.document().on_sector_page() ? Qt::PointingHandCursor
                                                          : Qt::ArrowCursor);
    };
    connect(&document, &editor_document::page_changed, map_, pointer);
    pointer();

    QMenu* menu = overlay.context_menu();
    map_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(map_, &QWidget::customContextMenuRequested, menu,
            [this, menu](QPoint at) { menu->popup(map_->mapToGlobal(at)); });
    connect(map_, &map_view::pointer_moved, this,
            [this](QPoint at) { show_caption(std::max(sector_at(at.x(), at.y()), 0)); });
    map_->installEventFilter(this);
}

QWidget* map_window::build_side() {
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(4, 4, 4, 4);
    caption_ = new QLabel;
    caption_->setObjectName("MapWindowCaption");
    column->addWidget(caption_);
    legend_ = new legend_view(side_legend_width);
    legend_->setObjectName("MapWindowLegend");
    legend_->setAccessibleName("Legend of the map data");
    auto* area = new QScrollArea;
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(legend_);
    area->setFixedWidth(side_legend_width + area->verticalScrollBar()->sizeHint().width() +
                        2 * area->frameWidth());
    column->addWidget(area, 1);
    return side;
}

// The map's own keys (the tools' letters, Ctrl+A, Ctrl+C, Ctrl+V) while this map has the
// keyboard focus, undo, redo and Escape as in the editor's window, and the zoom's keys.
void map_window::add_keys() {
    map_->addActions(form_.Image1->actions());
    for (const char* id : {"UndoData", "RedoData", "ClearSelection"}) {
        if (auto* action = form_.findChild<QAction*>(id)) {
            addAction(action);
        }
    }
    const struct {
        const char* id;
        const char* text;
        QList<QKeySequence> keys;
        int steps;  // 0: the designed size
    } entries[] = {
        {"MapZoomIn",
         "Zoom in",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         1},
        {"MapZoomOut", "Zoom out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1},
        {"MapZoomReset", "Designed size", {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0},
    };
    for (const auto& entry : entries) {
        auto* action = new QAction(entry.text, this);
        action->setObjectName(entry.id);
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, steps = entry.steps] {
            const QPoint middle = scroll_->viewport()->rect().center();
            if (steps == 0) {
                zoom_to(map_zooms.front(), middle);
            } else {
                zoom_by(steps, middle);
            }
        });
    }
}

double map_window::zoom() const {
    return map_->zoom();
}

void map_window::zoom_by(int steps, QPoint kept) {
    zoom_to(map_zoom_step(zoom(), steps), kept);
}

void map_window::zoom_by(int steps) {
    zoom_by(steps, scroll_->viewport()->rect().center());
}

void map_window::zoom_to(double wanted, QPoint kept) {
    const QPointF on_map = QPointF(kept - map_->pos()) / map_->zoom();
    map_->set_zoom(wanted);
    // The scroll bars have taken the new size with the map's resize.
    const QPointF now = on_map * wanted;
    scroll_->horizontalScrollBar()->setValue(qRound(now.x() - kept.x()));
    scroll_->verticalScrollBar()->setValue(qRound(now.y() - kept.y()));
    follow_pointer();
}

// To the right of the editor's window, else to its left, narrowed to the room there but not
// below half the map at its own size beside the legend; where neither side has that room, as
// far right as the screen goes. The editor's window stays in sight where the screen has room
// for both.
void map_window::place_beside_editor() {
    const QRect area = screen()->availableGeometry();
    const QRect editor = form_.frameGeometry();
    // This window's frame is not known before it is first shown: the editor's is the guess.
    const QSize frame = editor.size() - form_.size();
    const int narrowest = std::min(width(), map_image_width / 2 + side_legend_width + 4);
    const int right_room = area.right() - editor.right() - frame.width();
    const int left_room = editor.left() - area.left() - frame.width();
    int left = area.right() + 1 - width() - frame.width();
    if (right_room >= narrowest) {
        resize(std::min(width(), right_room), height());
        left = editor.right() + 1;
    } else if (left_room >= narrowest) {
        resize(std::min(width(), left_room), height());
        left = editor.left() - width() - frame.width();
    }
    const int lowest_top = std::max(area.top(), area.bottom() + 1 - height() - frame.height());
    move(std::max(left, area.left()), std::clamp(editor.top(), area.top(), lowest_top));
}

void map_window::follow_pointer() {
    const QPoint pointer = QCursor::pos();
    const QWidget* viewport = scroll_->viewport();
    if (isVisible() && viewport->rect().contains(viewport->mapFromGlobal(pointer))) {
        emit map_->pointer_moved(map_->map_point(map_->mapFromGlobal(QPointF(pointer))));
    } else {
        show_caption(0);
    }
}

void map_window::show_legend() {
    legend_->show_entries(data_->legend(true));
}

// The sector under the pointer; while the pointer is off the map, the one the keys have reached.
void map_window::show_caption(int sector) {
    if (sector <= 0) {
        sector = key_sector_;
    }
    QString text = QString("Zoom %1 %").arg(qRound(zoom() * 100));
    if (sector > 0) {
        text += "    " + to_qt(sector_name(sector));
    }
    caption_->setText(text);
}

void map_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    show_legend();
    map_->setFocus();
}

// Clicked into or brought to the front, the window hands the keys to its map.
void map_window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !map_->hasFocus()) {
        map_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void map_window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Not when the window is minimised: only when it is closed.
    if (!event->spontaneous()) {
        remember();
    }
}

bool map_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == map_ && event->type() == QEvent::Leave) {
        show_caption(0);
    } else if (watched == &form_ && event->type() == QEvent::Close && isVisible()) {
        remember();
    }
    return QWidget::eventFilter(watched, event);
}

void map_window::remember() {
    const std::optional<QString> failure = remember_map_window(*this, zoom());
    // Said once: the window may be opened and closed many times in a run.
    if (failure && !told_unwritable_) {
        told_unwritable_ = true;
        form_.ui().show_error(from_qt(*failure));
    }
}

void bind_map_window(TForm1& form, map_overlay_layer& overlay, map_tools& tools) {
    auto* open = new QAction("Map window", &form);
    open->setObjectName("OpenMapWindow");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    open->setShortcutContext(Qt::WindowShortcut);
    form.addAction(open);
    overlay.add_view_entry(open);
    QObject::connect(
        open, &QAction::triggered, &form,
        [&form, &overlay, &tools, window = static_cast<map_window*>(nullptr)]() mutable {
            // Made the first time it is asked for: start-up makes none of it.
            if (window == nullptr) {
                window = new map_window(form, overlay, tools);
            }
            window->show();
            window->raise();
            window->activateWindow();
        });
}

std::vector<std::string> map_window_information_lines() {
    return {
        "",
        "Map window: \"Map window\" in the map's context menu, or Ctrl+Shift+M, shows the map "
        "in a window of its own, as large as you make it, with the map data drawn over it and "
        "its legend beside it. Ctrl+wheel, Ctrl++ and Ctrl+- zoom it, Ctrl+0 shows it at its "
        "designed size; clicks, the chosen sectors, the tools and the map's keys work there as "
        "on this map.",
    };
}
