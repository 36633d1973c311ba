#include "editor/window/links.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "editor/document/editor_document.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_editing.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/state/information_text.h"
#include "editor/window/main_window.h"
#include "editor/window/map_window.h"
#include "editor/window/unsaved_marker.h"

void fill_information_page(TForm1& form) {
    // One append of all the lines: the page lays its text out once, not once a line.
    QStringList lines;
    for (const auto& part :
         {information_lines(), map_overlay_information_lines(), map_window_information_lines(),
          save_shortcut_information_lines(), map_editing_information_lines()}) {
        for (const auto& line : part) {
            lines.append(to_qt(line));
        }
    }
    form.Memo1->appendPlainText(lines.join(u'\n'));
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
