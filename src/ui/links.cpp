/*
 * Fills the information page and hands the mail, homepage and readme targets to the desktop
 * through form.ui().
 */
#include "ui/links.h"

#include <QPlainTextEdit>

#include "core/declarations.h"
#include "core/information_text.h"
#include "ui/main_window.h"
#include "ui/map_overlay_layer.h"
#include "ui/qt_text.h"

void fill_information_page(TForm1& form) {
    for (const auto& line : information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    for (const auto& line : map_overlay_information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
}

void mail_me(TForm1& form) {
    form.ui().open_with_desktop(mail_target(), "");
}

void visit_homepage(TForm1& form) {
    form.ui().open_with_desktop(homepage_address, "");
}

void view_readme(TForm1& form) {
    // The readme is looked up by way of state.program_dir, so init must have set that first.
    form.ui().open_with_desktop("readme.htm", state.program_dir);
}
