#include "editor/window/unsaved_marker.h"

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_page.h"
#include "editor/form/main_window.h"
#include "editor/map/sector_page.h"
#include "editor/window/unsaved_edits.h"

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

void bind_save_shortcut(TForm1& form) {
    auto* save = new QAction(&form);
    save->setObjectName("SaveUnsaved");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::WindowShortcut);
    form.addAction(save);
    QObject::connect(save, &QAction::triggered, &form, [&form] {
        if (unsaved_state(form).any()) {
            save_all_succeeded(form);
        }
        show_unsaved_state(form);
    });
}

std::vector<std::string> save_shortcut_information_lines() {
    return {
        "",
        "An asterisk in the title marks unsaved changes; Ctrl+S saves what changed, as \"Save "
        "All\" "
        "does on closing.",
    };
}
