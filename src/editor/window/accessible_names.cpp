/*
 * Sets the names that screen readers announce, in three passes: captioned fields, a table of
 * controls without captions, and the two rows of file buttons. The names are copies of the texts
 * found at the time of the call, so captions, buddies and button texts must be set first, and a
 * later change to them does not reach the names.
 */
#include "editor/window/accessible_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <initializer_list>
#include <utility>

#include "editor/form/map_view.h"
#include "editor/window/main_window.h"

namespace {

// "Attack prob.:" names its field "Attack prob.".
QString field_name(const QLabel& caption) {
    QString name = caption.text().trimmed();
    if (name.endsWith(u':')) {
        name.chop(1);
    }
    return name;
}

void name_fields_by_their_captions(TForm1& form) {
    for (const QLabel* caption : form.findChildren<QLabel*>()) {
        // A label without a buddy describes no field and is passed over.
        if (caption->buddy() != nullptr) {
            caption->buddy()->setAccessibleName(field_name(*caption));
        }
    }
}

void name_file_row(const QString& side, std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        // With the side "Basic Settings", a button reading "Save" would be announced as "Save
        // (Basic Settings)".
        button->setAccessibleName(button->text() + " (" + side + ")");
    }
}

}  // namespace

void give_accessible_names(TForm1& form) {
    name_fields_by_their_captions(form);
    const std::pair<QWidget*, const char*> uncaptioned[] = {
        {form.Image1, "Strategic map"},        {form.Memo2, "Sector information"},
        {form.Memo1, "Information"},           {form.PageControl1, "Settings pages"},
        {form.basic.ListBox1, "Enemy groups"}, {form.Edit2, "Basic Settings version"},
    };
    for (const auto& [control, name] : uncaptioned) {
        control->setAccessibleName(name);
    }
    name_file_row("Basic Settings", {form.Button1, form.Button2, form.Button3, form.Button4});
    name_file_row("Additional Settings", {form.Button5, form.Button6, form.Button7, form.Button8});
}
