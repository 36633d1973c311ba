#include "editor/form/user_changes.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/form/main_window.h"

void on_user_change(TForm1& form, QLineEdit* edit, const change_store& store) {
    QObject::connect(edit, &QLineEdit::textEdited, &form, [&form, store] {
        if (form.started()) {
            store(true);
        }
    });
}

void on_user_change(TForm1& form, QComboBox* box, const change_store& store) {
    on_user_change(form, box->lineEdit(), store);
    QObject::connect(box, &QComboBox::textActivated, &form, [&form, store] {
        if (form.started()) {
            store(false);
        }
    });
}
