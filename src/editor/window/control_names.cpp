/*
 * Copies the design names onto the window and its controls from one table, so that Qt's lookup by
 * object name can find them. The table gathers the form's own members and those held by the basic
 * and sector pages as plain QWidget pointers; the page prefix is left out, so basic.Edit9 is named
 * "Edit9". The widget headers are needed although the code calls nothing but setObjectName:
 * without the complete classes their pointers could not convert to QWidget*.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <utility>

#include "editor/form/map_view.h"
#include "editor/window/main_window.h"

// Every control carries its name from the window's design as its object name, so that
// accessibility tools and scripts find it. Labels that the window keeps no pointer to are named
// where they are placed.
void TForm1::name_controls() {
    // The pointers are read when this array is built, so each control must exist by then; one
    // created or replaced afterwards gets no name here. Keep the names unique, since findChild
    // returns a single match.
    const std::pair<QWidget*, const char*> controls[] = {
        {this, "Form1"},
        {Image1, "Image1"},
        {Image2, "Image2"},
        {Image3, "Image3"},
        {Label26, "Label26"},
        {Memo2, "Memo2"},
        {Label16, "Label16"},
        {Button12, "Button12"},
        {PageControl1, "PageControl1"},
        {TabSheet1, "TabSheet1"},
        {TabSheet2, "TabSheet2"},
        {TabSheet3, "TabSheet3"},
        {basic.CheckBox1, "CheckBox1"},
        {GroupBox4, "GroupBox4"},
        {basic.ListBox1, "ListBox1"},
        {basic.Edit9, "Edit9"},
        {basic.Edit10, "Edit10"},
        {basic.Edit11, "Edit11"},
        {basic.Edit12, "Edit12"},
        {basic.Edit13, "Edit13"},
        {basic.Edit14, "Edit14"},
        {GroupBox3, "GroupBox3"},
        {basic.ComboBox6, "ComboBox6"},
        {basic.Edit8, "Edit8"},
        {basic.ComboBox7, "ComboBox7"},
        {basic.Edit7, "Edit7"},
        {sector_page.GroupBox2, "GroupBox2"},
        {sector_page.ComboBox1, "ComboBox1"},
        {sector_page.ComboBox2, "ComboBox2"},
        {sector_page.ComboBox3, "ComboBox3"},
        {sector_page.ComboBox4, "ComboBox4"},
        {sector_page.ComboBox5, "ComboBox5"},
        {sector_page.Edit4, "Edit4"},
        {sector_page.Edit5, "Edit5"},
        {sector_page.Edit6, "Edit6"},
        {Memo1, "Memo1"},
        {GroupBox1, "GroupBox1"},
        {Button1, "Button1"},
        {Button2, "Button2"},
        {Button3, "Button3"},
        {Button4, "Button4"},
        {Button5, "Button5"},
        {Button6, "Button6"},
        {Button7, "Button7"},
        {Button8, "Button8"},
        {Button9, "Button9"},
        {Button10, "Button10"},
        {Button11, "Button11"},
        {Button13, "Button13"},
        {Edit1, "Edit1"},
        {Edit2, "Edit2"},
        {Edit3, "Edit3"},
    };
    for (const auto& [control, name] : controls) {
        control->setObjectName(name);
    }
}
