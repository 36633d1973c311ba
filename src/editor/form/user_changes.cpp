/*
 * Listens to textEdited and textActivated, which setText and setCurrentIndex do not emit.
 */
#include "editor/form/user_changes.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/document/editor_document.h"

void on_user_change(const editor_document& document, QLineEdit* edit, const change_store& store) {
    QObject::connect(edit, &QLineEdit::textEdited, &document, [&document, store] {
        // Asked at each change, so fields can be connected before the history starts.
        if (document.history_started()) {
            store(true);
        }
    });
}

void on_user_change(const editor_document& document, QComboBox* box, const change_store& store) {
    // The box must be editable already, as lineEdit() is null otherwise.
    on_user_change(document, box->lineEdit(), store);
    QObject::connect(box, &QComboBox::textActivated, &document, [&document, store] {
        if (document.history_started()) {
            store(false);
        }
    });
}
