#include "editor/window/unsaved_marker.h"

#include <QString>
#include <QWidget>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/map/sector_page.h"
#include "editor/window/main_window.h"

unsaved_changes unsaved_state(const TForm1& form) {
    const editor_document& document = form.document();
    return {document.unsaved(data_side::basic) || holds_unstored_text(form.basic),
            document.unsaved(data_side::additional) || holds_unstored_text(form.sector_page)};
}

void show_unsaved_state(TForm1& window) {
    const bool unsaved = unsaved_state(window).any();
    // The placeholder is in the title only while it is needed, so that with nothing unsaved the
    // title is the caption itself.
    window.setWindowTitle(unsaved ? QString(window_caption) + "[*]" : QString(window_caption));
    window.setWindowModified(unsaved);
}

std::vector<std::string> save_shortcut_information_lines() {
    return {
        "",
        "An asterisk in the title marks unsaved changes; Ctrl+S saves what changed, as \"Save "
        "All\" "
        "does on closing.",
    };
}
