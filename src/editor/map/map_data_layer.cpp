#include "editor/map/map_data_layer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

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

// Only the two frames' pixels are drawn again, from the kept parts of the overlay.
void map_data_layer::hover(int sector) {
    if (sector != hovered_) {
        update(pointer_frame_area(rect(), hovered_));
        hovered_ = sector;
        update(pointer_frame_area(rect(), hovered_));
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

// The overlay is drawn once into pictures of its own, at the screen's pixels, and copied from
// there: the hover label moves over the map with every pointer move, and repainting under it
// copies pixels instead of drawing the whole map data again. The frame of the sector under the
// pointer goes between the part under it and the part over it, so a move of the pointer into
// another sector copies too. Only a change of the data or the other marks draws anew.
void map_data_layer::paintEvent(QPaintEvent* event) {
    // The pages store every valid value as it is typed: the table is what the user sees.
    const sector_table& sectors = document_.sectors();
    overlay_marks now = marks();
    const int pointer_sector = std::exchange(now.hovered, 0);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (under_pointer_frame_.size() != pixels || under_pointer_frame_.devicePixelRatio() != ratio ||
        sectors != drawn_sectors_ || now != drawn_marks_) {
        draw_parts(sectors, now, ratio);
    }
    QPainter painter(this);
    const QRectF target(event->rect());
    const QRectF source(target.topLeft() * ratio, target.size() * ratio);
    painter.drawImage(target, under_pointer_frame_, source);
    // The frame of the sector being edited covers it there.
    if (pointer_sector != now.current) {
        paint_pointer_frame(painter, rect(), pointer_sector);
    }
    painter.drawImage(target, over_pointer_frame_, source);
}

void map_data_layer::draw_parts(const sector_table& sectors, const overlay_marks& marks,
                                qreal ratio) {
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const sector_table& reference = reference_ ? *reference_ : sectors;
    for (QImage* part : {&under_pointer_frame_, &over_pointer_frame_}) {
        *part = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        part->setDevicePixelRatio(ratio);
        part->fill(Qt::transparent);
    }
    QPainter under(&under_pointer_frame_);
    if (!marks.light) {
        under.fillRect(rect(), picture_veil);
    }
    paint_map_overlay(under, rect(), sectors, reference, marks, overlay_part::under_pointer_frame);
    QPainter over(&over_pointer_frame_);
    paint_map_overlay(over, rect(), sectors, reference, marks, overlay_part::over_pointer_frame);
    drawn_sectors_ = sectors;
    drawn_marks_ = marks;
}
