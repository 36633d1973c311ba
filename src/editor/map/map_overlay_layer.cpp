#include "editor/map/map_overlay_layer.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QWidgetAction>
#include <algorithm>

#include "draw/overlay_legend.h"
#include "draw/picture_legend.h"
#include "editor/document/editor_document.h"
#include "editor/form/editor_parts.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_selection.h"
#include "editor/state/edit_mode.h"
#include "lib/exe/basic_rules.h"
#include "lib/exe/group_sectors.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/data_files.h"
#include "lib/map/reference_map.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr int legend_width = 360;
// Laid over the picture under the data: the picture's own roads, rivers and town names fade,
// so that the ways and tags drawn over them stand out, the light ones and the dark ones alike.
const QColor picture_veil{128, 128, 128, 120};

// The legend of what the overlay draws now, shown in the context menu under the switch.
class legend_view : public QWidget {
  public:
    legend_view() { show_entries(overlay_legend()); }

    void show_entries(std::vector<legend_entry> entries) {
        entries_ = std::move(entries);
        setFixedSize(legend_width, overlay_legend_height(legend_width, entries_));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_overlay_legend(painter, rect(), entries_);
    }

  private:
    std::vector<legend_entry> entries_;
};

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

map_overlay_layer::map_overlay_layer(const editor_parts& parts)
    : QWidget(&parts.Image1),
      map_(parts.Image1),
      document_(parts.document),
      switch_(new QAction("Show map data", &parts.window)),
      light_(new QAction("Light map data (the picture's names readable)", &parts.window)),
      menu_(new QMenu(&parts.window)),
      reference_(read_reference_map(directory_of(parts.launch.program_path) + map_defaults_name)) {
    setObjectName("MapDataOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(map_.rect());
    hide();

    switch_->setObjectName("ShowMapData");
    switch_->setCheckable(true);
    switch_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    switch_->setShortcutContext(Qt::WindowShortcut);
    parts.window.addAction(switch_);
    connect(switch_, &QAction::toggled, this, &QWidget::setVisible);

    light_->setObjectName("LightMapData");
    light_->setCheckable(true);
    connect(light_, &QAction::toggled, this, [this] { update(); });

    menu_->addAction(switch_);
    menu_->addAction(light_);
    menu_->addSeparator();
    auto* legend = new QWidgetAction(menu_);
    auto* view = new legend_view;
    legend->setDefaultWidget(view);
    legend->setEnabled(false);
    menu_->addAction(legend);
    // The legend explains what the map shows now, and nothing else.
    connect(menu_, &QMenu::aboutToShow, this, [this, view, legend] {
        const editor_document& document = document_;
        const sector_table& sectors = document.sectors();
        auto entries = window_legend(sectors, reference_ ? *reference_ : sectors, marks());
        if (!document.selection().empty() && document.on_sector_page()) {
            entries.push_back({legend_sample::frame, 0, selection_edge_colour, "chosen sectors"});
        }
        view->show_entries(std::move(entries));
        // The menu places its entries anew only when one of them changed: the legend may have
        // grown a line since it was last shown.
        legend->setVisible(false);
        legend->setVisible(true);
    });
    map_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&map_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menu_->popup(map_.mapToGlobal(at)); });

    connect(&map_, &map_view::pointer_moved, this,
            [this](QPoint at) { hover(std::max(sector_at(at.x(), at.y()), 0)); });
    // The map's leave (also onto a strip that lies over it) and resize; see eventFilter.
    map_.installEventFilter(this);
    redraw_on_changes();
}

// Whatever changes the map data or the marks redraws the layer, as the document tells it; an
// update of the hidden layer costs nothing.
void map_overlay_layer::redraw_on_changes() {
    const auto redraw = [this] { update(); };
    const editor_document& document = document_;
    connect(&document, &editor_document::sectors_changed, this, redraw);
    connect(&document, &editor_document::basic_changed, this, redraw);
    connect(&document, &editor_document::current_changed, this, redraw);
    connect(&document, &editor_document::page_changed, this, redraw);
}

overlay_marks map_overlay_layer::marks() const {
    // The sector being edited is the one the "Additional Settings" page holds; "Basic
    // Settings" shows the mines and the sectors of the group it shows.
    const editor_document& document = document_;
    const bool editing = document.on_sector_page();
    overlay_marks marks;
    marks.hovered = hovered_;
    marks.current = editing ? document.current_sector() : 0;
    marks.light = light_->isChecked();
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

void map_overlay_layer::hover(int sector) {
    if (sector != hovered_) {
        hovered_ = sector;
        update();
    }
}

bool map_overlay_layer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave) {
        hover(0);  // no sector under the pointer
    } else if (event->type() == QEvent::Resize) {
        setGeometry(map_.rect());  // the layer covers the map, whatever its size
    }
    return QWidget::eventFilter(watched, event);
}

// The overlay is drawn once into a picture of its own and copied from there: the hover label
// moves over the map with every pointer move, and repainting under it copies pixels instead
// of drawing the whole map data again. Only a change of the data or the marks draws anew.
void map_overlay_layer::paintEvent(QPaintEvent* event) {
    // The pages store every valid value as it is typed: the table is what the user sees.
    const sector_table& sectors = document_.sectors();
    const overlay_marks now = marks();
    if (drawn_.size() != size() || sectors != drawn_sectors_ || now != drawn_marks_) {
        drawn_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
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
    painter.drawImage(event->rect(), drawn_, event->rect());
}

map_overlay_layer* add_map_overlay(const editor_parts& parts) {
    return new map_overlay_layer(parts);
}

std::vector<std::string> map_overlay_information_lines() {
    return {
        "",
        "Map data on the map: right-click the map and choose \"Show map data\", or press "
        "Ctrl+M. The same menu shows the legend of what is drawn, and \"Light map data\" "
        "leaves the picture's own names readable.",
    };
}
