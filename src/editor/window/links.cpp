#include "editor/window/links.h"

#include <QPlainTextEdit>

#include "editor/document/editor_document.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_editing.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/state/information_text.h"
#include "editor/window/main_window.h"
#include "editor/window/map_window.h"
#include "editor/window/unsaved_marker.h"

void fill_information_page(TForm1& form) {
    for (const auto& line : information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    for (const auto& line : map_overlay_information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    for (const auto& line : map_window_information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    for (const auto& line : save_shortcut_information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    for (const auto& line : map_editing_information_lines()) {
        form.Memo1->appendPlainText(to_qt(line));
    }
    // Appending leaves the caret, and so the view, at the last line: the page opens at its
    // first, the program's name and version.
    form.Memo1->moveCursor(QTextCursor::Start);
}

namespace {

// When no program takes the target (no mail program, no web browser, nothing to show the
// readme with), the user is told so and shown the address, to use it by hand.
void open_or_report(TForm1& form, const std::string& target, const std::string& working_dir,
                    const std::string& failure, const std::string& address) {
    if (!form.ui().open_with_desktop(target, working_dir)) {
        form.ui().show_error(failure + "\r" + address);
    }
}

}  // namespace

void mail_me(TForm1& form) {
    open_or_report(form, mail_target(), "",
                   "No mail program could be opened. Please write to:", author_mail);
}

void visit_homepage(TForm1& form) {
    open_or_report(form, homepage_address, "",
                   "No web browser could be opened. The homepage is at:", homepage_address);
}

void view_readme(TForm1& form) {
    const std::string& folder = form.document().context().program_dir;
    open_or_report(form, "readme.htm", folder,
                   "The readme could not be opened. It is at:", folder + "readme.htm");
}
