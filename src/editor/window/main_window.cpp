/*
 * Builds the fixed-size window control by control and holds what the commands share: the dialogs,
 * the document and the launch options. The constructor makes the map area, the footer and the
 * tabs, fills the pages and the "Files" box, and only then fits, styles and names the result. From
 * then on the logic reaches the controls through parts(), and closeEvent() consults the functions
 * given to on_close(), but only once init() has set started_.
 */
#include "editor/window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "draw/map_strips.h"
#include "editor/document/editor_document.h"
#include "editor/form/list_completion.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/form/unknown_name_mark.h"
#include "editor/form/value_combo_box.h"
#include "editor/form/way_kind_swatches.h"
#include "editor/state/handler.h"
#include "editor/state/information_text.h"
#include "editor/window/accessible_names.h"
#include "editor/window/form_layout.h"
#include "editor/window/group_box_style.h"
#include "editor/window/screen_fit.h"
#include "editor/window/typed_length_limit.h"
#include "editor/window/window_fonts.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"

// CustomizeWindowHint drops the default title bar buttons, so the window has a caption and a close
// button but nothing to minimize or maximize it. The control pointers are still null when the
// document receives `this`; the body below fills them.
TForm1::TForm1(std::unique_ptr<interaction> ui, launch_options launch)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      ui_(std::move(ui)),
      document_(new editor_document(this)),
      launch_(std::move(launch)) {
    setWindowTitle(window_caption);
    setFixedSize(840, 611);
    // Without tracking, Qt sends move events only while a mouse button is held down.
    setMouseTracking(true);
    // The design's 8-point font is 11 pixels high; the fixed layout is measured for it.
    setFont(design_font());

    // The order matters: build_map_area() creates Memo2, which build_sector_page() hands to the
    // sector page, and the tab sheets must exist before the pages are built into them.
    build_map_area();
    build_footer();
    PageControl1 = place<QTabWidget>(this, 504, 8, 329, 345);
    PageControl1->setUsesScrollButtons(false);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet1, "Basic Settings");
    PageControl1->addTab(TabSheet2, "Additional Settings");
    PageControl1->addTab(TabSheet3, "Information");
    build_basic_page();
    build_sector_page();
    build_information_page();
    build_files_box();
    // Before the group boxes take their style sheet, whose controls could not be given their
    // font before they are first shown.
    fit_to_screen(*this);
    // The boxes are looked up with findChildren, so a group box created after this call would keep
    // the plain frame.
    frame_group_boxes(*this);
    // The hover label lies over the map and its strips.
    Label26->raise();
    name_controls();
    give_accessible_names(*this);
}

// Hidden first, while it is still the whole window: the focus leaving the map and the other
// controls then reaches their handlers, which work on the window. The document goes next,
// while the views it tells of its changes are still there.
TForm1::~TForm1() {
    hide();
    // The members, ui_ among them, are destroyed only after this body, and the child controls only
    // in ~QWidget, so both still exist while the document goes.
    delete document_;
}

void TForm1::build_map_area() {
    Image1 = place<map_view>(this, 8, 8, 473, 405);
    // Siblings created later lie on top, so the two strips cover the top and left edges of the
    // map, which starts at the same corner.
    Image2 = place<strip_label>(this, 8, 8, 471, 21, column_number_strip);
    Image3 = place<strip_label>(this, 8, 8, 24, 404, row_letter_strip);
    Label26 = new QLabel(this);
    Label26->setAutoFillBackground(true);
    // The label lies over the map; without this it would take the mouse events meant for the map
    // beneath it.
    Label26->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label26->hide();
    Memo2 = place<QPlainTextEdit>(this, 8, 424, 473, 129);
    Memo2->setReadOnly(true);
}

void TForm1::build_footer() {
    Label16 = place<QLabel>(this, 8, 552, 474, 13, QString(79, u'_'));
    Label12 = place_label(this, 8, 568, "Contact the author:", "Label12");
    Label13 = place_label(this, 8, 584, to_qt(author_mail), "Label13");
    Label14 = place_label(this, 144, 568, to_qt(homepage_invitation), "Label14");
    Label15 = place_label(this, 144, 584, to_qt(homepage_address), "Label15");
    for (QLabel* link : {Label13, Label15}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        link->adjustSize();
        link->setCursor(Qt::PointingHandCursor);
    }
    Button12 = place<QPushButton>(this, 408, 568, 75, 25, "Readme");
}

namespace {

QLineEdit* place_edit(QWidget* parent, int left, int top, int width, const QString& text) {
    return place<QLineEdit>(parent, left, top, width, 21, text);
}

QComboBox* place_combo(QWidget* parent, int left, int top, int width) {
    auto* combo = place<value_combo_box>(parent, left, top, width, 21);
    combo->setEditable(true);
    // What the user types stays as typed: no items are added, and nothing is completed unless
    // the box is made to offer its items (complete_from_list).
    combo->setInsertPolicy(QComboBox::NoInsert);
    // This has to follow setEditable(true), which is what gives the box a completer of Qt's own.
    combo->setCompleter(nullptr);
    return combo;
}

}  // namespace

void TForm1::build_basic_page() {
    QWidget* page = TabSheet1;
    basic.CheckBox1 = place<QCheckBox>(page, 24, 8, 233, 17, "Enable additional settings");

    GroupBox4 = place<QGroupBox>(page, 8, 32, 305, 169, "Enemies");
    basic.ListBox1 = place<QListWidget>(GroupBox4, 8, 16, 161, 145);
    // Each row holds the address of a member pointer, so the loop below both creates the field and
    // stores it in `basic`.
    const struct {
        const char* label;
        const char* caption;
        QLineEdit** edit;
    } enemy_rows[] = {
        {"Label11", "Attack prob.:", &basic.Edit9},
        {"Label21", "% black-shirts:", &basic.Edit10},
        {"Label22", "% red-shirts:", &basic.Edit11},
        {"Label23", "% yellow-shirts:", &basic.Edit12},
        {"Label24", "Reinforcement:", &basic.Edit13},
        {"Label25", "# of enemies:", &basic.Edit14},
    };
    int top = 16;
    // The rows must stay in the order Edit9 to Edit14, because `number` simply counts up for the
    // placeholder texts: the first row gets "Edit9" at top 16, the sixth "Edit14" at 16 + 5 * 24 =
    // 136.
    int number = 9;
    for (const auto& row : enemy_rows) {
        QLabel* caption = place_label(GroupBox4, 176, top, row.caption, row.label);
        *row.edit = place_edit(GroupBox4, 256, top, 41, QString("Edit%1").arg(number++));
        // The captions contain no & key, so the buddy adds no shortcut; it ties the caption to its
        // field for screen readers.
        caption->setBuddy(*row.edit);
        (*row.edit)->setValidator(new typed_length_limit(3, *row.edit));
        top += 24;
    }

    GroupBox3 = place<QGroupBox>(page, 8, 208, 305, 97, "Mines");
    QLabel* mine_caption = place_label(GroupBox3, 8, 16, "Select mine to edit:", "Label20");
    basic.ComboBox6 = place_combo(GroupBox3, 8, 32, 129);
    mine_caption->setBuddy(basic.ComboBox6);
    for (int mine = 1; mine <= 6; ++mine) {
        basic.ComboBox6->addItem(QString("Mine %1").arg(mine));
    }
    // Set after the items are added: the first item put into an empty combo box becomes current
    // and would replace this text with "Mine 1".
    basic.ComboBox6->setEditText("ComboBox6");
    QLabel* sector_caption = place_label(GroupBox3, 152, 16, "Sector:", "Label19");
    basic.Edit8 = place_edit(GroupBox3, 192, 16, 105, "Edit8");
    sector_caption->setBuddy(basic.Edit8);
    QLabel* city_caption = place_label(GroupBox3, 152, 40, "City:", "Label17");
    basic.ComboBox7 = place_combo(GroupBox3, 192, 40, 105);
    basic.ComboBox7->setEditText("ComboBox7");
    city_caption->setBuddy(basic.ComboBox7);
    QLabel* income_caption = place_label(GroupBox3, 152, 64, "Income:", "Label18");
    basic.Edit7 = place_edit(GroupBox3, 192, 64, 105, "Edit7");
    income_caption->setBuddy(basic.Edit7);
}

void TForm1::build_sector_page() {
    auto& page = sector_page;
    page.GroupBox2 = place<QGroupBox>(TabSheet2, 0, 8, 321, 305, "Sector: ");
    // The same Memo2 that stands under the map, not a second one; the window's pointer and the
    // page's must keep naming one control.
    page.Memo2 = Memo2;
    const struct {
        int top;
        const char* label;
        const char* caption;
        QComboBox** combo;
    } type_rows[] = {
        {16, "Label3", "Type of current sector:", &page.ComboBox1},
        {48, "Label4", "Type of way (north):", &page.ComboBox2},
        {80, "Label5", "Type of way (east):", &page.ComboBox3},
        {112, "Label6", "Type of way (south):", &page.ComboBox4},
        {144, "Label7", "Type of way (west):", &page.ComboBox5},
    };
    for (const auto& row : type_rows) {
        QLabel* caption = place_label(page.GroupBox2, 16, row.top, row.caption, row.label);
        *row.combo = place_combo(page.GroupBox2, 160, row.top, 145);
        caption->setBuddy(*row.combo);
        // All five boxes list the same names in the same order, so an item's index is the name's
        // position in sector_type_names, whichever box it is chosen in.
        for (const auto& name : sector_type_names) {
            (*row.combo)->addItem(to_qt(name));
        }
        // Comparing the addresses of the member pointers picks out the first row, the sector's own
        // type; the four way rows are given the look of their way kinds as well.
        if (row.combo == &page.ComboBox1) {
            complete_from_list(*row.combo);
        } else {
            show_way_kinds(*row.combo);
            complete_from_list(*row.combo, way_kind_look);
        }
        mark_unknown_names(*row.combo);
        // The first name added made itself current; -1 is QComboBox's index for no item.
        show_item(*row.combo, -1);
    }
    const struct {
        int top;
        const char* label;
        const char* caption;
        QLineEdit** edit;
    } count_rows[] = {
        {192, "Label8", "# of enemies (yellow shirts):", &page.Edit4},
        {224, "Label9", "# of enemies (red shirts):", &page.Edit5},
        {256, "Label10", "# of enemies (black shirts):", &page.Edit6},
    };
    for (const auto& row : count_rows) {
        QLabel* caption = place_label(page.GroupBox2, 16, row.top, row.caption, row.label);
        *row.edit = place_edit(page.GroupBox2, 160, row.top, 121, "0");
        caption->setBuddy(*row.edit);
    }
}

void TForm1::build_information_page() {
    Memo1 = place<QPlainTextEdit>(TabSheet3, 0, 8, 321, 305);
    Memo1->setReadOnly(true);
    // The text wraps at the visible width, so a bar that is always there keeps the line breaks the
    // same however long the text is.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFont(fixed_pitch_font());
}

void TForm1::build_files_box() {
    GroupBox1 = place<QGroupBox>(this, 504, 360, 329, 241, "Files");
    QWidget* box = GroupBox1;
    Button9 = place<QPushButton>(box, 8, 24, 75, 25, "Save all");
    Button13 = place<QPushButton>(box, 88, 24, 75, 25, "Last Session");
    Button10 = place<QPushButton>(box, 192, 24, 57, 25, "Load Map");
    Button11 = place<QPushButton>(box, 256, 24, 65, 25, "Default Map");

    QLabel* basic_caption = place_label(box, 8, 64, "Basic Settings", "Label1");
    Edit1 = place_edit(box, 8, 80, 313, no_file_opened_text);
    basic_caption->setBuddy(Edit1);
    Edit2 = place_edit(box, 8, 104, 313, no_version_text);
    const char* captions[] = {"Open", "Load defaults", "Save", "Save As"};
    QPushButton** basic_buttons[] = {&Button1, &Button2, &Button3, &Button4};
    // The lefts are 8, 88, 168 and 248, which leaves 5 pixels between the 75-pixel buttons and
    // ends the last at 323 of the box's 329.
    for (int i = 0; i < 4; ++i) {
        *basic_buttons[i] = place<QPushButton>(box, 8 + 80 * i, 128, 75, 25, captions[i]);
    }

    QLabel* additional_caption = place_label(box, 8, 168, "Additional Settings", "Label2");
    Edit3 = place_edit(box, 8, 184, 313, no_file_opened_text);
    additional_caption->setBuddy(Edit3);
    // Shares `captions` with the row above, so the order is fixed: Button7 is "Save" and Button8
    // "Save As".
    QPushButton** sector_buttons[] = {&Button5, &Button6, &Button7, &Button8};
    for (int i = 0; i < 4; ++i) {
        *sector_buttons[i] = place<QPushButton>(box, 8 + 80 * i, 208, 75, 25, captions[i]);
    }
    for (QLineEdit* edit : {Edit1, Edit2, Edit3}) {
        edit->setReadOnly(true);
    }
}

// The values are matched to editor_parts by position, so a change of its order must be repeated
// here. Image1 is dereferenced, so the map area must already be built.
editor_parts TForm1::parts() {
    return {*document_, *ui_,    OpenDialog1, SaveDialog1, sector_page,
            basic,      *Image1, *this,       launch_};
}

void TForm1::run(const std::function<void()>& handler) {
    run_handler(ui(), handler);
}

// Replaces whatever was given before. The functions are kept and called at a later close, so
// anything they capture by reference must still exist then.
void TForm1::on_close(std::function<bool()> may_close, std::function<void()> closing) {
    may_close_ = std::move(may_close);
    closing_ = std::move(closing);
}

// A close before start-up got past its file check, as init() itself requests when a data file is
// missing, is accepted without a question and without the closing work.
void TForm1::closeEvent(QCloseEvent* event) {
    if (started_) {
        // An empty std::function throws when called, so both functions are tested first; with no
        // may_close_ the window just closes.
        if (may_close_ && !may_close_()) {
            event->ignore();
            return;
        }
        if (closing_) {
            // Goes through run(), so an I/O error while closing is reported to the user, and the
            // close is still accepted afterwards.
            run(closing_);
        }
    }
    event->accept();
}
