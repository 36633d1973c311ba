#include "editor/map/map_data_layer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "draw/picture_legend.h"
#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_selection.h"
#include "editor/state/edit_mode.h"
#include "lib/exe/basic_rules.h"
#include "lib/exe/group_sectors.h"
#include "lib/grid/sector_grid.h"

namespace {

// Laid over the picture under the data: the picture's own roads, rivers and town names fade,
// so that the ways and tags drawn over them stand out, the light ones and the dark ones alike.
const QColor picture_veil{128, 128, 128, 120};

// The six mines where they stand, for "Basic Settings"; a mine off the map is left out.
std::vector<mine_mark> mine_marks(const mine_table& mines) {
    std::vector<mine_mark> marks;
    for (int mine = 1; mine <= mine_count; ++mine) {
        if (const auto sector = mine_sector(mines[mine])) {
            marks.push_back({*sector, mine, to_qt(mines[mine].income)});
        }
    }
    return marks;
}

}  // namespace

map_data_layer::map_data_layer(map_view& map, const editor_document& document,
                               const std::optional<sector_table>& reference)
    : QWidget(&map), map_(map), document_(document), reference_(reference) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(map_.rect());
    connect(&map_, &map_view::pointer_moved, this,
            [this](QPoint at) { hover(std::max(sector_at(at.x(), at.y()), 0)); });
    // The map's leave (also onto a strip that lies over it) and resize; see eventFilter.
    map_.installEventFilter(this);
    redraw_on_changes();
}

// Whatever changes the map data or the marks redraws the layer, as the document tells it; an
// update of a hidden layer costs nothing.
void map_data_layer::redraw_on_changes() {
    const auto redraw = [this] { update(); };
    const editor_document& document = document_;
    connect(&document, &editor_document::sectors_changed, this, redraw);
    connect(&document, &editor_document::basic_changed, this, redraw);
    connect(&document, &editor_document::current_changed, this, redraw);
    connect(&document, &editor_document::page_changed, this, redraw);
}

void map_data_layer::set_light(bool light) {
    light_ = light;
    update();
}

overlay_marks map_data_layer::marks() const {
    // The sector being edited is the one the "Additional Settings" page holds; "Basic
    // Settings" shows the mines and the sectors of the group it shows.
    const editor_document& document = document_;
    const bool editing = document.on_sector_page();
    overlay_marks marks;
    marks.hovered = hovered_;
    marks.current = editing ? document.current_sector() : 0;
    marks.light = light_;
    if (document.edit_mode() == basic_settings_page) {
        const basic_data& basic = document.basic();
        marks.mines = mine_marks(basic.mines);
        if (document.current_enemy_group() >= 1) {
            marks.group_sectors =
                sectors_named_in_label(basic.enemy_groups[document.current_enemy_group()].label);
        }
    }
    return marks;
}

std::vector<legend_entry> map_data_layer::legend(bool pointer_framed) const {
    const editor_document& document = document_;
    const sector_table& sectors = document.sectors();
    overlay_marks shown = marks();
    if (pointer_framed && shown.hovered == 0) {
        shown.hovered = sector_table::first;
    }
    auto entries = window_legend(sectors, reference_ ? *reference_ : sectors, shown);
    if (!document.selection().empty() && document.on_sector_page()) {
        entries.push_back({legend_sample::frame, 0, selection_edge_colour, "chosen sectors"});
    }
    return entries;
}

void map_data_layer::hover(int sector) {
    if (sector != hovered_) {
        hovered_ = sector;
        update();
    }
}

bool map_data_layer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave) {
        hover(0);  // no sector under the pointer
    } else if (event->type() == QEvent::Resize) {
        setGeometry(map_.rect());  // the layer covers the map, whatever its size
    }
    return QWidget::eventFilter(watched, event);
}

// The overlay is drawn once into a picture of its own, at the screen's pixels, and copied from
// there: the hover label moves over the map with every pointer move, and repainting under it
// copies pixels instead of drawing the whole map data again. Only a change of the data or the
// marks draws anew.
void map_data_layer::paintEvent(QPaintEvent* event) {
    // The pages store every valid value as it is typed: the table is what the user sees.
    const sector_table& sectors = document_.sectors();
    const overlay_marks now = marks();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio ||
        sectors != drawn_sectors_ || now != drawn_marks_) {
        drawn_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        if (!now.light) {
            painter.fillRect(rect(), picture_veil);
        }
        paint_map_overlay(painter, rect(), sectors, reference_ ? *reference_ : sectors, now);
        drawn_sectors_ = sectors;
        drawn_marks_ = now;
    }
    QPainter painter(this);
    const QRectF target(event->rect());
    painter.drawImage(target, drawn_, QRectF(target.topLeft() * ratio, target.size() * ratio));
}
