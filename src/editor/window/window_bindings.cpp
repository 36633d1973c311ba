/*
 * Builds the main window and ties its widgets to the code that acts on them. build_editor_window
 * makes the form and passes it once through bind_window, which attaches the document's views, the
 * command groups, the map tools and the closing steps. The handlers here hold the form by
 * reference, so the form has to outlive each of them. Footer links and the readme button act
 * through form.run, while pointer moves change the hover label directly.
 */
#include "editor/window/window_bindings.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "editor/document/editor_document.h"
#include "editor/document/recovery_keeper.h"
#include "editor/exe/basic_page_edits.h"
#include "editor/form/map_view.h"
#include "editor/map/map_editing.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/map_tools.h"
#include "editor/session/save_session.h"
#include "editor/window/document_views.h"
#include "editor/window/hover_label.h"
#include "editor/window/links.h"
#include "editor/window/map_window.h"
#include "editor/window/outside_change_watch.h"
#include "editor/window/sector_label_hiding.h"
#include "editor/window/unsaved_edits.h"
#include "editor/window/unsaved_marker.h"
#include "lib/grid/sector_grid.h"
#include "lib/session/recovery_folder.h"

namespace {

// Label26 follows the pointer over the map, naming the sector under it.
void bind_sector_label(TForm1& form) {
    QLabel* label = form.Label26;
    // The hover label hides when the pointer moves onto these; other controls leave it.
    new sector_label_hiding(
        &form,
        {&form, form.Image2, form.Image3, form.PageControl1, form.TabSheet1, form.TabSheet2,
         form.sector_page.GroupBox2, form.basic.ListBox1, form.Memo1, form.GroupBox1, form.Memo2},
        [label] { label->hide(); });
    // The label is the connection's context object, so Qt drops the connection when the label is
    // destroyed and the lambda can't reach a dead one.
    QObject::connect(form.Image1, &map_view::pointer_moved, label, [label](QPoint at) {
        if (const auto place = hover_label_at(at.x(), at.y())) {
            show_hover_label(*label, *place);
        } else {
            // hover_label_at gave no place for this point, so a label left from an earlier point
            // must not stay on screen.
            label->hide();
        }
    });
}

// A link of the footer opens on a left click released over it.
class link_clicks : public QObject {
  public:
    // The form becomes the QObject parent and deletes this filter, which is why bind_window keeps
    // no pointer to it.
    explicit link_clicks(TForm1& form) : QObject(&form), form_(form) {
        form.Label13->installEventFilter(this);
        form.Label15->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            // The filter is installed on Label13 and Label15 only, so the cast to QLabel holds;
            // installing it on another kind of widget would break it.
            const auto* link = static_cast<QLabel*>(watched);
            // A widget that took the press also gets the release when the pointer has left it, so
            // the position is tested and dragging off the link cancels the click.
            if (release->button() == Qt::LeftButton &&
                link->rect().contains(release->position().toPoint())) {
                const bool mail = link == form_.Label13;
                form_.run([this, mail] { mail ? mail_me(form_) : visit_homepage(form_); });
            }
        }
        // The base filter returns false, so the label still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1& form_;
};

void bind_window(TForm1& form) {
    bind_document_views(form);
    store_basic_page_edits(form.basic, form.document());
    bind_sector_label(form);
    new link_clicks(form);
    QObject::connect(form.Button12, &QPushButton::clicked, &form,
                     [&form] { form.run([&form] { view_readme(form); }); });
    bind_sector_commands(form);
    bind_basic_commands(form);
    bind_map_commands(form);
    bind_session_commands(form);
    bind_page_switching(form);
    bind_save_shortcut(form);
    new outside_change_watch(form);
    const editor_parts parts = form.parts();
    // The overlay comes first because the tools are built on it, and bind_map_window needs both.
    map_overlay_layer* overlay = add_map_overlay(parts);
    map_tools* tools = add_map_editing(parts, *overlay);
    bind_map_window(form, *overlay, *tools);
    auto* keeper =
        new recovery_keeper(form.document(), recovery_folder(),
                            [&form](const std::string& text) { form.ui().show_error(text); });
    // Every close of the running editor remembers the files in use for "Last Session". It is a
    // clean end: whatever was unsaved the user has saved or discarded, and the recovery file goes.
    form.on_close([&form] { return may_close(form); },
                  [&form, keeper] {
                      keeper->end_cleanly();
                      save_session(form.document());
                  });
}

}  // namespace

std::unique_ptr<TForm1> build_editor_window(std::unique_ptr<interaction> ui,
                                            launch_options launch) {
    // The form stays at one heap address while its unique_ptr is moved out, so the references
    // bound to it remain valid after the return.
    auto form = std::make_unique<TForm1>(std::move(ui), std::move(launch));
    bind_window(*form);
    return form;
}
