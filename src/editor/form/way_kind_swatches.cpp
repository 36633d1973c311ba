#include "editor/form/way_kind_swatches.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "draw/overlay_style.h"
#include "draw/type_looks.h"

namespace {

// The swatch's colour, kept beside the item's text; not its decoration, which an editable box
// would also show in its field.
constexpr int swatch_role = Qt::UserRole + 1;
constexpr int swatch_size = 10;

class swatch_delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(swatch_role);
        if (colour.canConvert<QColor>()) {
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->icon = colour_swatch(colour.value<QColor>());
            option->decorationSize = QSize(swatch_size, swatch_size);
        }
    }
};

}  // namespace

QIcon colour_swatch(const QColor& colour) {
    QPixmap swatch(swatch_size, swatch_size);
    swatch.fill(colour);
    QPainter painter(&swatch);
    // A dark edge: the road's yellow and the white of values outside the list show on white.
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, swatch_size - 1, swatch_size - 1);
    return QIcon(swatch);
}

void show_way_kinds(QComboBox* box) {
    for (int value = 0; value < box->count(); ++value) {
        box->setItemData(value, way_colour(look_of_type(value).kind), swatch_role);
    }
    box->setItemDelegate(way_kind_look(box));
}

QAbstractItemDelegate* way_kind_look(QObject* parent) {
    return new swatch_delegate(parent);
}
