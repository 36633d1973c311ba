#include "editor/window/map_overlay_layer.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QWidgetAction>
#include <algorithm>

#include "draw/overlay_legend.h"
#include "editor/form/control_text.h"
#include "editor/form/main_window.h"
#include "editor/form/map_view.h"
#include "editor/state/edit_mode.h"
#include "editor/state/editor_state.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/data_files.h"
#include "lib/map/reference_map.h"
#include "lib/map/sector_types.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr int legend_width = 240;
// Laid over the picture under the data: the picture's own roads, rivers and town names fade,
// so that the ways and tags drawn over them stand out, the light ones and the dark ones alike.
const QColor picture_veil{128, 128, 128, 120};

// The legend as the overlay draws it, shown in the context menu under the switch.
class legend_view : public QWidget {
  public:
    legend_view() { setFixedSize(legend_width, overlay_legend_height(legend_width)); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_overlay_legend(painter, rect());
    }
};

// The table as the user sees it: the page's controls are the edit buffer of the current
// sector, so a type or way typed there shows at once, before it is stored. A field whose text
// names no type shows the stored value.
sector_table sectors_as_edited(const sector_page_controls& page) {
    sector_table sectors = state.sectors;
    if (state.current_sector < sector_table::first || state.current_sector > sector_table::last) {
        return sectors;
    }
    sector_record& shown = sectors[state.current_sector];
    const std::pair<QComboBox*, std::uint8_t sector_record::*> fields[] = {
        {page.ComboBox1, &sector_record::sector_type}, {page.ComboBox2, &sector_record::way_north},
        {page.ComboBox3, &sector_record::way_east},    {page.ComboBox4, &sector_record::way_south},
        {page.ComboBox5, &sector_record::way_west},
    };
    for (const auto& [box, field] : fields) {
        const int value = get_secinfo(text_of(box));
        if (value >= 0) {
            shown.*field = static_cast<std::uint8_t>(value);
        }
    }
    return sectors;
}

}  // namespace

map_overlay_layer::map_overlay_layer(TForm1& form)
    : QWidget(form.Image1),
      form_(form),
      switch_(new QAction("Show map data", &form)),
      menu_(new QMenu(&form)),
      reference_(read_reference_map(directory_of(form.launch().program_path) + map_defaults_name)) {
    setObjectName("MapDataOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(form.Image1->rect());
    hide();

    switch_->setObjectName("ShowMapData");
    switch_->setCheckable(true);
    switch_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    switch_->setShortcutContext(Qt::WindowShortcut);
    form.addAction(switch_);
    connect(switch_, &QAction::toggled, this, &QWidget::setVisible);

    menu_->addAction(switch_);
    menu_->addSeparator();
    auto* legend = new QWidgetAction(menu_);
    legend->setDefaultWidget(new legend_view);
    legend->setEnabled(false);
    menu_->addAction(legend);
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menu_->popup(form_.Image1->mapToGlobal(at)); });

    connect(form.Image1, &map_view::pointer_moved, this,
            [this](QPoint at) { hover(std::max(sector_at(at.x(), at.y()), 0)); });
    // The map's leave (also onto a strip that lies over it) and resize; see eventFilter.
    form.Image1->installEventFilter(this);
    redraw_on_changes();
}

// Whatever may change the map data or the marks redraws the layer; an update of the hidden
// layer costs nothing. The type and way boxes change with every edit of the current sector,
// with every sector the map shows on the page and with every load; a command, a map click or
// another page may change the table or the current sector without changing them.
void map_overlay_layer::redraw_on_changes() {
    const auto redraw = [this] { update(); };
    const auto& page = form_.sector_page;
    for (QComboBox* box :
         {page.ComboBox1, page.ComboBox2, page.ComboBox3, page.ComboBox4, page.ComboBox5}) {
        connect(box, &QComboBox::currentTextChanged, this, redraw);
    }
    for (QPushButton* button : form_.findChildren<QPushButton*>()) {
        connect(button, &QPushButton::clicked, this, redraw);
    }
    connect(form_.Image1, &map_view::clicked, this, redraw);
    connect(form_.PageControl1, &QTabWidget::currentChanged, this, redraw);
}

overlay_marks map_overlay_layer::marks() const {
    // The sector being edited is the one the "Additional Settings" page holds.
    const bool editing = state.edit_mode == additional_settings_page;
    return {.hovered = hovered_, .current = editing ? state.current_sector : 0};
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
        setGeometry(form_.Image1->rect());  // the layer covers the map, whatever its size
    }
    return QWidget::eventFilter(watched, event);
}

// The overlay is drawn once into a picture of its own and copied from there: the hover label
// moves over the map with every pointer move, and repainting under it copies pixels instead
// of drawing the whole map data again. Only a change of the data or the marks draws anew.
void map_overlay_layer::paintEvent(QPaintEvent* event) {
    const sector_table sectors = sectors_as_edited(form_.sector_page);
    const overlay_marks now = marks();
    if (drawn_.size() != size() || sectors != drawn_sectors_ ||
        now.hovered != drawn_marks_.hovered || now.current != drawn_marks_.current) {
        drawn_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        painter.fillRect(rect(), picture_veil);
        paint_map_overlay(painter, rect(), sectors, reference_ ? *reference_ : sectors, now);
        drawn_sectors_ = sectors;
        drawn_marks_ = now;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), drawn_, event->rect());
}

void add_map_overlay(TForm1& form) {
    new map_overlay_layer(form);
}

std::vector<std::string> map_overlay_information_lines() {
    return {
        "",
        "Map data on the map: right-click the map and choose \"Show map data\", or press "
        "Ctrl+M. The same menu shows the legend.",
    };
}
