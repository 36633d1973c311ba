#include "editor/form/unknown_name_mark.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include "editor/form/qt_text.h"
#include "lib/map/sector_types.h"

namespace {

// Light enough that the typed letters stay readable on it.
const QColor unknown_name_ground{255, 205, 205};

void follow_text(QComboBox* box) {
    QLineEdit* field = box->lineEdit();
    const std::string typed = from_qt(field->text());
    // Only the user's own typing is marked: an empty text shown for a value the list does not
    // hold (39..255) is the program's.
    if (field->isModified() && get_secinfo(typed) < 0) {
        QPalette marked = field->palette();
        marked.setColor(QPalette::Base, unknown_name_ground);
        field->setPalette(marked);
        box->setToolTip(to_qt(unknown_type_note(typed)));
    } else if (!box->toolTip().isEmpty()) {
        field->setPalette(QPalette());
        box->setToolTip(QString());
    }
}

}  // namespace

void mark_unknown_names(QComboBox* box) {
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, [box] { follow_text(box); });
}
