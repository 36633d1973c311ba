/*
 * Compares the main window with a table of its design and then exercises the parts of it that
 * react to the user. The table test looks up every listed control by object name and checks
 * parent, position, size and text. The other tests cover fixed texts, the typing limit of the
 * enemy fields, the information page, the links and the label that follows the pointer. Links are
 * not really opened: the window's scripted interaction logs them, and the tests read that log.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "editor/form/map_view.h"
#include "editor/window/links.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

using layout_window = minimal_window_test;

TEST_F(layout_window, stands_at_its_fixed_size_with_its_caption) {
    EXPECT_EQ(form().windowTitle(), "HMK Strategic Map Editor 1.1b");
    EXPECT_EQ(form().size(), QSize(840, 611));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form().minimumSize(), form().maximumSize());
}

// The window's design: every control by its name, inside its parent, at its pixels (a width or
// height of 0 is sized by the control: labels fit their caption, combo boxes their font), with
// its design text where it has one.
struct designed_control {
    const char* name;
    const char* parent;
    QRect place;
    // Null means the text is not compared at all, whereas an empty string would be compared.
    const char* text = nullptr;
};

// Positions count from the parent's corner, not the window's: Edit9 at 256,16 in GroupBox4, itself
// at 8,32, stands at 264,48 on TabSheet1. A control that is moved to another parent therefore
// needs new numbers as well as a new parent name.
const designed_control window_design[] = {
    {"Image1", "Form1", {8, 8, 473, 405}},
    {"Image2", "Form1", {8, 8, 471, 21}},
    {"Image3", "Form1", {8, 8, 24, 404}},
    {"Memo2", "Form1", {8, 424, 473, 129}},
    {"Label16", "Form1", {8, 552, 474, 13}},
    {"Label12", "Form1", {8, 568, 0, 0}, "Contact the author:"},
    {"Label13", "Form1", {8, 584, 0, 0}},
    {"Label14", "Form1", {144, 568, 0, 0}},
    {"Label15", "Form1", {144, 584, 0, 0}},
    {"Button12", "Form1", {408, 568, 75, 25}, "Readme"},
    {"PageControl1", "Form1", {504, 8, 329, 345}},
    {"GroupBox1", "Form1", {504, 360, 329, 241}, "Files"},
    {"CheckBox1", "TabSheet1", {24, 8, 233, 17}, "Enable additional settings"},
    {"GroupBox4", "TabSheet1", {8, 32, 305, 169}, "Enemies"},
    {"ListBox1", "GroupBox4", {8, 16, 161, 145}},
    {"Label11", "GroupBox4", {176, 16, 0, 0}, "Attack prob.:"},
    {"Edit9", "GroupBox4", {256, 16, 41, 21}, "Edit9"},
    {"Label21", "GroupBox4", {176, 40, 0, 0}, "% black-shirts:"},
    {"Edit10", "GroupBox4", {256, 40, 41, 21}, "Edit10"},
    {"Label22", "GroupBox4", {176, 64, 0, 0}, "% red-shirts:"},
    {"Edit11", "GroupBox4", {256, 64, 41, 21}, "Edit11"},
    {"Label23", "GroupBox4", {176, 88, 0, 0}, "% yellow-shirts:"},
    {"Edit12", "GroupBox4", {256, 88, 41, 21}, "Edit12"},
    {"Label24", "GroupBox4", {176, 112, 0, 0}, "Reinforcement:"},
    {"Edit13", "GroupBox4", {256, 112, 41, 21}, "Edit13"},
    {"Label25", "GroupBox4", {176, 136, 0, 0}, "# of enemies:"},
    {"Edit14", "GroupBox4", {256, 136, 41, 21}, "Edit14"},
    {"GroupBox3", "TabSheet1", {8, 208, 305, 97}, "Mines"},
    {"Label20", "GroupBox3", {8, 16, 0, 0}, "Select mine to edit:"},
    {"ComboBox6", "GroupBox3", {8, 32, 129, 0}},
    {"Label19", "GroupBox3", {152, 16, 0, 0}, "Sector:"},
    {"Edit8", "GroupBox3", {192, 16, 105, 21}, "Edit8"},
    {"Label17", "GroupBox3", {152, 40, 0, 0}, "City:"},
    {"ComboBox7", "GroupBox3", {192, 40, 105, 0}},
    {"Label18", "GroupBox3", {152, 64, 0, 0}, "Income:"},
    {"Edit7", "GroupBox3", {192, 64, 105, 21}, "Edit7"},
    {"GroupBox2", "TabSheet2", {0, 8, 321, 305}, "Sector: "},
    {"Label3", "GroupBox2", {16, 16, 0, 0}, "Type of current sector:"},
    {"ComboBox1", "GroupBox2", {160, 16, 145, 0}},
    {"Label4", "GroupBox2", {16, 48, 0, 0}, "Type of way (north):"},
    {"ComboBox2", "GroupBox2", {160, 48, 145, 0}},
    {"Label5", "GroupBox2", {16, 80, 0, 0}, "Type of way (east):"},
    {"ComboBox3", "GroupBox2", {160, 80, 145, 0}},
    {"Label6", "GroupBox2", {16, 112, 0, 0}, "Type of way (south):"},
    {"ComboBox4", "GroupBox2", {160, 112, 145, 0}},
    {"Label7", "GroupBox2", {16, 144, 0, 0}, "Type of way (west):"},
    {"ComboBox5", "GroupBox2", {160, 144, 145, 0}},
    {"Label8", "GroupBox2", {16, 192, 0, 0}, "# of enemies (yellow shirts):"},
    {"Edit4", "GroupBox2", {160, 192, 121, 21}, "0"},
    {"Label9", "GroupBox2", {16, 224, 0, 0}, "# of enemies (red shirts):"},
    {"Edit5", "GroupBox2", {160, 224, 121, 21}, "0"},
    {"Label10", "GroupBox2", {16, 256, 0, 0}, "# of enemies (black shirts):"},
    {"Edit6", "GroupBox2", {160, 256, 121, 21}, "0"},
    {"Memo1", "TabSheet3", {0, 8, 321, 305}},
    {"Button9", "GroupBox1", {8, 24, 75, 25}, "Save all"},
    {"Button13", "GroupBox1", {88, 24, 75, 25}, "Last Session"},
    {"Button10", "GroupBox1", {192, 24, 57, 25}, "Load Map"},
    {"Button11", "GroupBox1", {256, 24, 65, 25}, "Default Map"},
    {"Label1", "GroupBox1", {8, 64, 0, 0}, "Basic Settings"},
    {"Edit1", "GroupBox1", {8, 80, 313, 21}, "No file opened..."},
    {"Edit2", "GroupBox1", {8, 104, 313, 21}, "No version information avaiable..."},
    {"Button1", "GroupBox1", {8, 128, 75, 25}, "Open"},
    {"Button2", "GroupBox1", {88, 128, 75, 25}, "Load defaults"},
    {"Button3", "GroupBox1", {168, 128, 75, 25}, "Save"},
    {"Button4", "GroupBox1", {248, 128, 75, 25}, "Save As"},
    {"Label2", "GroupBox1", {8, 168, 0, 0}, "Additional Settings"},
    {"Edit3", "GroupBox1", {8, 184, 313, 21}, "No file opened..."},
    {"Button5", "GroupBox1", {8, 208, 75, 25}, "Open"},
    {"Button6", "GroupBox1", {88, 208, 75, 25}, "Load defaults"},
    {"Button7", "GroupBox1", {168, 208, 75, 25}, "Save"},
    {"Button8", "GroupBox1", {248, 208, 75, 25}, "Save As"},
};

// Finds the text by the control's type, since the widget classes share no common text function.
// Any other type gives an empty string, so a design text listed for such a control would fail the
// comparison.
QString design_text_of(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    // QAbstractButton covers the push buttons and the check box alike.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        return box->title();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    return {};
}

TEST_F(layout_window, every_control_stands_where_the_design_puts_it_under_its_name) {
    EXPECT_EQ(form().objectName(), "Form1");
    for (const auto& design : window_design) {
        SCOPED_TRACE(design.name);
        const auto found = form().findChildren<QWidget*>(design.name);
        // The search goes through all levels below the form, so a name used twice anywhere is
        // caught. The assertion also guards front() below, and ends the whole test at the first
        // name that is missing or doubled.
        ASSERT_EQ(found.size(), 1) << "one control of that name";
        const QWidget* control = found.front();
        // Needed because the search is recursive: it would also find a control that had slipped
        // into the wrong box.
        EXPECT_EQ(control->parentWidget()->objectName(), design.parent);
        EXPECT_EQ(control->pos(), design.place.topLeft());
        if (design.place.width() > 0) {
            EXPECT_EQ(control->width(), design.place.width());
        }
        if (design.place.height() > 0) {
            EXPECT_EQ(control->height(), design.place.height());
        }
        if (design.text != nullptr) {
            EXPECT_EQ(design_text_of(control), design.text);
        }
    }
    // The tab widget places its own pages, so they have no pixels in the table and are checked by
    // page index instead.
    const struct {
        const char* name;
        int page;
    } sheets[] = {{"TabSheet1", 0}, {"TabSheet2", 1}, {"TabSheet3", 2}};
    for (const auto& sheet : sheets) {
        EXPECT_EQ(form().PageControl1->widget(sheet.page)->objectName(), sheet.name);
    }
    // Only the name is checked here, since this label's position changes with the pointer.
    EXPECT_EQ(form().Label26->objectName(), "Label26");
}

TEST_F(layout_window, shows_the_design_texts) {
    EXPECT_EQ(form().PageControl1->tabText(0), "Basic Settings");
    EXPECT_EQ(form().PageControl1->tabText(1), "Additional Settings");
    EXPECT_EQ(form().PageControl1->tabText(2), "Information");
    EXPECT_EQ(form().PageControl1->currentIndex(), 0);
    EXPECT_EQ(form().Edit2->text(), "No version information avaiable...");
    EXPECT_EQ(form().Edit3->text(), "No file opened...");
    EXPECT_TRUE(form().Edit1->isReadOnly());
    EXPECT_EQ(form().basic.CheckBox1->text(), "Enable additional settings");
    EXPECT_EQ(form().sector_page.GroupBox2->title(), "Sector: ");
    // Indexes start at 0, so with 39 entries the last one is 38; likewise "Mine 6" is item 5
    // below.
    EXPECT_EQ(form().sector_page.ComboBox3->count(), 39);
    EXPECT_EQ(form().sector_page.ComboBox3->itemText(38), "Shelter");
    EXPECT_EQ(form().basic.ComboBox6->itemText(5), "Mine 6");
    EXPECT_EQ(form().Label16->text(), QString(79, u'_'));
}

// Edit9 to Edit14 take at most three typed characters, as the original edits did: typing and
// pasting are cut to the room left, and a longer text the program shows is never cut.
TEST_F(layout_window, enemy_edits_limit_what_the_user_types_to_three_characters) {
    QLineEdit* edit = form().basic.Edit12;
    // The room left is three minus what stays after the selection is removed. "12" with its second
    // character selected keeps "1", so pasting "3456" adds only "34" and gives "134". "Edit12"
    // with four characters selected keeps "12", and the "8" goes in front: "812". With nothing
    // selected "Edit12" is already over the limit, so the typed "9" is refused and the text stays
    // whole.
    const struct {
        const char* shown;
        int select_from, select_length;  // what the typing replaces; -1: the cursor at the end
        const char* typed;
        bool paste;
        const char* result;
    } cases[] = {
        {"", -1, 0, "1234", false, "123"},   {"", -1, 0, "98765", true, "987"},
        {"12", 1, 1, "3456", true, "134"},   {"12", -1, 0, "34", false, "123"},
        {"255", 0, 3, "7", false, "7"},      {"Edit12", -1, 0, "9", false, "Edit12"},
        {"Edit12", 0, 6, "42", false, "42"}, {"Edit12", 0, 4, "8", true, "812"},
    };
    for (const auto& c : cases) {
        edit->setText(c.shown);
        EXPECT_EQ(edit->text(), c.shown) << "the program's text stays whole";
        if (c.select_from < 0) {
            // Puts the cursor at the end without marking anything, so the typing adds to the text
            // instead of replacing part of it.
            edit->deselect();
            edit->end(false);
        } else {
            edit->setSelection(c.select_from, c.select_length);
        }
        if (c.paste) {
            // insert() replaces the selection and adds the text in one piece, as a paste does,
            // without touching the clipboard; keyClicks sends one key event per character.
            edit->insert(c.typed);
        } else {
            QTest::keyClicks(edit, c.typed);
        }
        EXPECT_EQ(edit->text(), c.result) << c.shown << " + " << c.typed;
    }
}

TEST_F(layout_window, information_page_holds_its_eighteen_lines) {
    fill_information_page(form());
    // The map data overlay's lines follow them (tested beside the overlay).
    const QStringList lines = form().Memo1->toPlainText().split(u'\n');
    // Guards the fixed indexes below, the highest of which is 17.
    ASSERT_GE(lines.size(), 18);
    EXPECT_EQ(lines[0], "Harrowmark Strategic Map Editor");
    EXPECT_EQ(lines[1], QString(38, u'-'));
    // The label and its padding fill 16 characters, and the next line starts with 16 spaces, so
    // its bracket lines up under the author's text.
    EXPECT_EQ(lines[5].left(16), "Author:         ");
    EXPECT_TRUE(lines[6].startsWith(QString(16, u' ') + "("));
    EXPECT_EQ(lines[13], "v.0.95 german beta");
    EXPECT_EQ(lines[17], "For more information please refer to readme.htm");
}

TEST_F(layout_window, information_page_opens_at_its_first_line) {
    fill_information_page(form());
    form().show();
    click_tab(form(), 2);
    // Lets the pending layout work finish, so that the scroll bar's value and range below belong
    // to the page as shown.
    QApplication::processEvents();
    EXPECT_EQ(form().Memo1->verticalScrollBar()->value(), 0);
    // Asks the page itself which line is drawn in its top left corner; block 0 is the first.
    EXPECT_EQ(form().Memo1->cursorForPosition(QPoint(2, 2)).blockNumber(), 0);
    // Without this the check for value 0 would prove nothing, because a page that fits completely
    // has no other scroll position.
    EXPECT_GT(form().Memo1->verticalScrollBar()->maximum(), 0)
        << "the page's text is longer than the page";
}

TEST_F(layout_window, links_open_their_targets_with_the_desktop) {
    // The readme is looked for in the program's folder, so this has to be set before Button12 is
    // clicked.
    form().document().context().program_dir = dir.prefix();
    QTest::mouseClick(form().Button12, Qt::LeftButton);
    QTest::mouseClick(form().Label13, Qt::LeftButton);
    QTest::mouseClick(form().Label15, Qt::LeftButton);
    const auto& log = window->ui->log();
    ASSERT_EQ(log.size(), 3u);
    // The entry holds folder and file name joined by a bar. The log keeps the order of the clicks:
    // readme, mail, homepage.
    EXPECT_EQ(log[0].text, dir.prefix() + "|readme.htm");
    EXPECT_EQ(log[1].text.rfind("mailto:", 0), 0u);
    EXPECT_NE(log[1].text.find("?subject=HMKTLX"), std::string::npos);
    EXPECT_EQ(log[2].text.rfind("https://", 0), 0u);
}

// Sends the widget a move with no button held, so it counts as hovering and not as dragging. The
// event goes straight to the widget and is handled before sendEvent returns, so the result can be
// checked at once and the real pointer plays no part.
void move_pointer(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(layout_window, hover_label_names_the_sector_and_hides_on_the_strips_only) {
    // isVisible() is false for any child of a hidden window, so the form has to be shown first.
    form().show();
    move_pointer(form().Image1, {100, 100});
    ASSERT_TRUE(form().Label26->isVisible());
    // Sectors are 28 by 24 pixels, with A1 starting at 28,24. For the point 100,100 the column is
    // 100 / 28 = 3 and the row 100 / 24 = 4, the letter D.
    EXPECT_EQ(form().Label26->text(), "D3");
    // Image1 starts at 8,8, which puts the pointer at 108,108 in the window; the label is expected
    // 12 pixels further right and down.
    EXPECT_EQ(form().Label26->pos(), QPoint(120, 120));
    move_pointer(form().Button1, {5, 5});
    EXPECT_TRUE(form().Label26->isVisible()) << "a button leaves the label as it is";
    move_pointer(form().Image3, {5, 100});
    EXPECT_FALSE(form().Label26->isVisible());
    // Brings the label back after the strip hid it; otherwise the last check would pass without
    // the right edge having any effect.
    move_pointer(form().Image1, {100, 100});
    move_pointer(form().Image1, {470, 100});
    EXPECT_FALSE(form().Label26->isVisible()) << "near the right edge the label hides";
}

}  // namespace
