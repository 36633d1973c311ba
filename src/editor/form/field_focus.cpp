/*
 * Resolves a field to the line edit whose text it can select.
 */
#include "editor/form/field_focus.h"

#include <QComboBox>
#include <QLineEdit>

void point_out(QWidget* field) {
    if (field == nullptr) {
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        edit = box->lineEdit();
    }
    // A box that is not editable has no line edit and gets only the focus.
    if (edit != nullptr) {
        edit->selectAll();
    }
}
