/*
 * Checks, on a minimal editor window, the names that assistive technology is given for the
 * controls. One test ties fields to their caption labels and compares names, one compares names
 * fixed in a table, and one sweeps the whole widget tree for missing or repeated names. Most
 * checks read the name through Qt's accessibility interface rather than the widget property, so a
 * name Qt derives itself, such as from a button's text, counts as well.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include "editor/form/map_view.h"
#include "support/test_window.h"

namespace {

using accessible_window = minimal_window_test;

// What a screen reader hears for the control.
QString spoken_name(QWidget* control) {
    // A control without an interface yields an empty string, so it fails the name comparisons and
    // the emptiness check instead of crashing the test.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST_F(accessible_window, fields_are_named_by_their_captions) {
    const struct {
        const char* caption;
        QWidget* field;
        const char* name;
    } cases[] = {
        {"Label11", form().basic.Edit9, "Attack prob."},
        {"Label25", form().basic.Edit14, "# of enemies"},
        {"Label20", form().basic.ComboBox6, "Select mine to edit"},
        {"Label19", form().basic.Edit8, "Sector"},
        {"Label17", form().basic.ComboBox7, "City"},
        {"Label18", form().basic.Edit7, "Income"},
        {"Label3", form().sector_page.ComboBox1, "Type of current sector"},
        {"Label7", form().sector_page.ComboBox5, "Type of way (west)"},
        {"Label10", form().sector_page.Edit6, "# of enemies (black shirts)"},
        {"Label1", form().Edit1, "Basic Settings"},
        {"Label2", form().Edit3, "Additional Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto* caption = form().findChild<QLabel*>(c.caption);
        // The caption is dereferenced next, so a label that is not found ends the test here and
        // the later rows are not tried.
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->buddy(), c.field);
        EXPECT_EQ(c.field->accessibleName(), c.name);
        // Qt's combo boxes speak the text they show, and their name only while they show none.
        if (qobject_cast<QComboBox*>(c.field) == nullptr) {
            EXPECT_EQ(spoken_name(c.field), c.name);
        }
    }
}

TEST_F(accessible_window, buttons_boxes_and_the_map_say_what_they_are) {
    const struct {
        QWidget* control;
        const char* name;
    } cases[] = {
        {form().Image1, "Strategic map"},
        {form().basic.ListBox1, "Enemy groups"},
        {form().Memo1, "Information"},
        {form().Button9, "Save all"},
        {form().Button12, "Readme"},
        {form().Button1, "Open (Basic Settings)"},
        {form().Button5, "Open (Additional Settings)"},
        {form().Button8, "Save As (Additional Settings)"},
        {form().basic.CheckBox1, "Enable additional settings"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spoken_name(c.control), c.name) << c.control->objectName().toStdString();
    }
}

TEST_F(accessible_window, every_control_the_user_works_has_a_name_of_its_own) {
    QList<QWidget*> controls;
    for (QWidget* widget : form().findChildren<QWidget*>()) {
        // The line edit inside an editable combo box is a widget of its own. It is left out
        // through its parent, because the user meets it as part of the box, which is already
        // counted.
        const bool worked = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                            qobject_cast<QComboBox*>(widget) != nullptr ||
                            qobject_cast<QListWidget*>(widget) != nullptr ||
                            qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                            qobject_cast<map_view*>(widget) != nullptr ||
                            (qobject_cast<QLineEdit*>(widget) != nullptr &&
                             qobject_cast<QComboBox*>(widget->parentWidget()) == nullptr);
        // Qt gives its internal helper widgets names starting with qt_ or none at all; they are
        // not controls of this form.
        if (worked && !widget->objectName().startsWith("qt_") && !widget->objectName().isEmpty()) {
            controls.append(widget);
        }
    }
    // With no controls the loop below would pass without checking anything.
    ASSERT_FALSE(controls.isEmpty());
    QSet<QString> names;
    for (QWidget* control : controls) {
        const QString name = spoken_name(control);
        EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
        // Looked up before the insert, so of two controls sharing a name the second one found is
        // reported.
        EXPECT_FALSE(names.contains(name)) << "two controls named " << name.toStdString();
        names.insert(name);
    }
}

}  // namespace
