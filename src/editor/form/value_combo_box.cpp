#include "editor/form/value_combo_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "editor/form/qt_text.h"
#include "lib/text/text_helpers.h"

namespace {

int item_named(const QComboBox& box, const QString& text) {
    const std::string wanted = from_qt(text);
    for (int item = 0; item < box.count(); ++item) {
        if (same_text_ignoring_case(from_qt(box.itemText(item)), wanted)) {
            return item;
        }
    }
    return -1;
}

}  // namespace

bool moves_in_list(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return true;
        default:
            return false;
    }
}

value_combo_box::value_combo_box(QWidget* parent) : QComboBox(parent) {
    // The focus comes from a click or the Tab key, never from the wheel passing over.
    setFocusPolicy(Qt::StrongFocus);
}

void value_combo_box::follow_shown_text() {
    const QString shown = currentText();
    const int item = item_named(*this, shown);
    if (item == currentIndex()) {
        return;
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(item);
    // Choosing the item rewrites the text; the user's own spelling stays until they move.
    if (lineEdit() != nullptr && lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
    }
}

void value_combo_box::showPopup() {
    follow_shown_text();
    QComboBox::showPopup();
    if (currentIndex() < 0) {
        // The list keeps the item highlighted when it was last open; a value it does not
        // hold highlights nothing.
        view()->selectionModel()->clear();
        view()->scrollToTop();
    }
}

void value_combo_box::keyPressEvent(QKeyEvent* event) {
    if (moves_in_list(*event)) {
        // Items offered for the typed text close: the keys move in the box's whole list.
        if (completer() != nullptr) {
            completer()->popup()->hide();
        }
        follow_shown_text();
    }
    QComboBox::keyPressEvent(event);
}

void value_combo_box::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    follow_shown_text();
    QComboBox::wheelEvent(event);
}

void show_item(QComboBox* box, int item) {
    const int shown = item >= 0 && item < box->count() ? item : -1;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(shown);
    box->setEditText(box->itemText(shown));
}
