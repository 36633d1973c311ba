#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "editor/form/qt_text.h"

// What the user sees in an edit or an editable combo box, as the core's 8-bit text.
inline std::string text_of(const QLineEdit* edit) {
    return from_qt(edit->text());
}
inline std::string text_of(const QComboBox* box) {
    return from_qt(box->currentText());
}
