/*
 * Switches between the pages and moves values between their fields and the document. set_mode
 * works after the tab has already changed: it checks the page being left and, on an invalid field,
 * brings that page back and points the field out. A picked sector and the two copying functions go
 * by the document's edit mode, not by the tab, so the two must agree whenever set_mode or
 * return_to is done.
 */
#include "editor/window/page_switching.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/form/field_focus.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "editor/map/sector_page.h"
#include "editor/state/edit_mode.h"
#include "editor/state/message_boxes.h"
#include "editor/window/main_window.h"
#include "lib/grid/sector_grid.h"

namespace {

const char* const basic_page_help[] = {
    "Select one of the sectors from the listbox to edit the enemy settings for this sector.",
    "",
    "Select one of the mines from the drop-down menu to edit the mine settings.",
    "You can choose a new sector for the mine by clicking on the map.",
    "",
    "Refer to readme for further details.",
};

// Showing the page left again is the program's doing: it runs no second set_mode.
void return_to(TForm1& form, int page) {
    const QSignalBlocker quiet(form.PageControl1);
    form.PageControl1->setCurrentIndex(page);
    // With the signals blocked nothing else sets the mode, and set_mode has already stored the
    // refused page's.
    form.document().set_edit_mode(page);
}

void show_current_mine_item(TForm1& form) {
    // Mines count from 1 and list items from 0, so mine 1 is item 0.
    show_item(form.basic.ComboBox6, form.document().current_mine() - 1);
}

void enter_basic_page(TForm1& form) {
    show_current_mine_item(form);
    form.Image1->setCursor(Qt::ArrowCursor);
    // The text box is shared between pages, so the lines left in it go before the help is added.
    form.Memo2->clear();
    for (const char* line : basic_page_help) {
        form.Memo2->appendPlainText(line);
    }
}

void enter_sector_page(TForm1& form) {
    form.Image1->setCursor(Qt::PointingHandCursor);
    additional_memo(form.sector_page, form.document());
}

void enter_information_page(TForm1& form) {
    form.Image1->setCursor(Qt::ArrowCursor);
    form.Memo2->clear();
}

}  // namespace

void set_mode(TForm1& form) {
    editor_document& document = form.document();
    // Read before the next line overwrites it; it tells which page is being left and so which
    // check applies.
    const int old_mode = document.edit_mode();
    document.set_edit_mode(form.PageControl1->currentIndex());
    interaction& ui = form.ui();
    switch (document.edit_mode()) {
        case basic_settings_page:
            // Only the page being left is checked, so coming from the information page is never
            // refused.
            if (old_mode == additional_settings_page && !check_additional(form.sector_page)) {
                show_input_message(ui, input_message::invalid_sector);
                return_to(form, additional_settings_page);
                // Comes after return_to, since the field lies on the page that has just been
                // brought back.
                point_out(first_invalid_field(form.sector_page));
                return;
            }
            enter_basic_page(form);
            return;
        case additional_settings_page:
            if (old_mode == basic_settings_page && !check_basic_page(form.basic)) {
                // The switch is refused and the current mine stays, so the list is made to show it
                // again.
                show_current_mine_item(form);
                show_input_message(ui, input_message::invalid_sector);
                return_to(form, basic_settings_page);
                point_out(first_invalid_field(form.basic));
                return;
            }
            enter_sector_page(form);
            return;
        case information_page:
            if (old_mode == additional_settings_page && !check_additional(form.sector_page)) {
                show_input_message(ui, input_message::invalid_sector);
                return_to(form, additional_settings_page);
                point_out(first_invalid_field(form.sector_page));
                return;
            }
            if (old_mode == basic_settings_page && !check_basic_page(form.basic)) {
                show_input_message(ui, input_message::invalid_sector);
                return_to(form, basic_settings_page);
                show_current_mine_item(form);
                point_out(first_invalid_field(form.basic));
                return;
            }
            enter_information_page(form);
            return;
        default:
            return;
    }
}

void get_coords(TForm1& form, QPoint at) {
    pick_sector(form, sector_at(at.x(), at.y()));
}

void pick_sector(TForm1& form, int index) {
    // Stops here on either page, so get_coords can pass on what sector_at gives without a check.
    if (index <= 0) {
        return;
    }
    editor_document& document = form.document();
    if (document.edit_mode() == basic_settings_page) {
        // setText raises no textEdited, so showing the new sector does not count as typing in the
        // field.
        form.basic.Edit8->setText(to_qt(pick_mine_sector(document, index)));
    } else if (document.on_sector_page()) {
        // An invalid field keeps the old sector current, with the text still there to be mended.
        if (!check_additional(form.sector_page)) {
            document.context().last_error = static_cast<int>(input_message::invalid_sector);
            show_input_message(form.ui(), input_message::invalid_sector);
            point_out(first_invalid_field(form.sector_page));
            return;
        }
        // The order matters: the fields are stored while their own sector is current, and only
        // then does the new one become current and fill them. Changing the sector first would put
        // the old values into the new sector.
        form2additional(form.sector_page, document);
        document.set_current_sector(index);
        additional2form(form.sector_page, document);
    }
}

// Copies for the page in use only; in a mode that is neither of the two, nothing is copied.
void data2form(TForm1& form) {
    const editor_document& document = form.document();
    if (document.edit_mode() == basic_settings_page) {
        basic2form(form.basic, document);
    } else if (document.on_sector_page()) {
        additional2form(form.sector_page, document);
    }
}

// The reverse of data2form. It calls no check itself, whereas pick_sector runs check_additional
// before it stores the same fields.
void form2data(TForm1& form) {
    editor_document& document = form.document();
    if (document.edit_mode() == basic_settings_page) {
        form2basic(form.basic, document);
    } else if (document.on_sector_page()) {
        form2additional(form.sector_page, document);
    }
}
