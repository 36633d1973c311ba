/*
 * Builds the actions for editing several sectors at once and hangs them in the overlay's context
 * menu, some with keys of their own. Each action's handler works on the document, which holds the
 * selection, the current sector and the undo steps; the menu's state is brought up to date just
 * before it opens. The command that makes ways agree counts the disagreeing pairs, asks which side
 * wins and only then changes the sectors. The remaining functions supply the wording for the pair
 * counts and the help lines.
 */
#include "editor/map/map_editing.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QUndoGroup>
#include <QUndoView>
#include <QVBoxLayout>
#include <optional>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/form/editor_parts.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/form/undo_keys.h"
#include "editor/map/chosen_count.h"
#include "editor/map/map_overlay_layer.h"
#include "editor/map/map_tools.h"
#include "editor/map/sector_page_edits.h"
#include "editor/map/sector_selection.h"
#include "editor/state/edit_mode.h"
#include "editor/state/handler.h"

namespace {

// The window owns the action, since a menu that lists an action does not take it over. The name is
// the object name, by which the action can be found from outside.
QAction* map_action(const editor_parts& parts, const char* name, const char* text,
                    const QKeySequence& key = {}) {
    auto* action = new QAction(text, &parts.window);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        // The keys belong to the map while it has the keyboard focus; in a field Ctrl+A, Ctrl+C
        // and Ctrl+V keep working on its text.
        action->setShortcut(key);
        // This context ties the key to the widgets the action was added to, so the key depends on
        // adding the action to Image1 as well.
        action->setShortcutContext(Qt::WidgetShortcut);
        parts.Image1.addAction(action);
    }
    return action;
}

QString pairs_of_ways(std::size_t pairs) {
    return pairs == 1 ? QString("1 pair of ways") : QString("%1 pairs of ways").arg(pairs);
}

// "Make ways agree…": every disagreeing pair of the map, or of the chosen sectors, takes the
// way of the side the user names; the counts are shown before anything changes.
void make_ways_agree_asked(const editor_parts& parts) {
    editor_document& document = parts.document;
    // An empty area stands for the whole map; the wording and the pair of choices below both
    // follow from that.
    const std::vector<int> among = agreement_area(document);
    const auto pairs = disagreeing_pairs(document.sectors(), among);
    const std::string where = among.empty() ? "on the map" : "at the chosen sectors";
    if (pairs.empty()) {
        parts.ui.show_message("Every way " + where + " agrees with the way back.");
        return;
    }
    // The order matters: in both lists the first entry is the sector the pair is named by and the
    // second its neighbour, because the answer's index alone picks the winner below.
    const std::vector<std::string> choices =
        among.empty() ? std::vector<std::string>{"Northern or western sector wins",
                                                 "Southern or eastern sector wins"}
                      : std::vector<std::string>{"Chosen sector wins", "Neighbour wins"};
    // Where both sectors of a pair are chosen, the one whose way the user set last counts as
    // the chosen one, so that a road laid in any direction is kept.
    const std::string both_chosen =
        among.empty() ? ""
                      : "\rWhere both sectors of a pair are chosen, the way set last wins; "
                        "otherwise the northern or western one.";
    // With 3 pairs and no area the question begins "3 pairs of ways disagree on the map."
    const int chosen = parts.ui.choose(from_qt(pairs_text(pairs.size())) + " " + where + "." +
                                           both_chosen + "\rWhose way should both take?",
                                       choices);
    // A negative answer means that no side was picked, and the document stays as it is.
    if (chosen < 0) {
        return;
    }
    make_chosen_ways_agree(
        document, chosen == 0 ? agreement_winner::named_sector : agreement_winner::neighbour);
}

// Lists the steps of the undo group's active stack, where clicking a row undoes or redoes up to
// that step. "Start" labels the row for the state before the first step.
class history_window : public QDialog {
  public:
    history_window(QWidget& window, QUndoGroup* group) : QDialog(&window) {
        setObjectName("History");
        setWindowTitle("History");
        auto* view = new QUndoView(group, this);
        view->setEmptyLabel("Start");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(view);
        resize(280, 360);
    }
};

}  // namespace

// Sets up everything once for the window. The menu is filled group by group before the tools are
// given it, and the tools must exist before the Escape action, whose handler calls them.
map_tools* add_map_editing(const editor_parts& parts, const map_overlay_layer& overlay) {
    editor_document& document = parts.document;
    new sector_selection(parts.Image1, document);
    new selection_layer(parts.Image1, document);

    QAction* keep_ways = map_action(parts, "KeepWaysInAgreement", "Keep ways in agreement");
    keep_ways->setCheckable(true);
    QObject::connect(keep_ways, &QAction::toggled, &document,
                     [&document](bool on) { document.keep_ways_in_agreement(on); });
    store_sector_page_edits(parts.sector_page, document);
    const undo_actions undo = bind_undo_keys(parts.window, document);

    QAction* show_history = map_action(parts, "ShowHistory", "History…");
    // One window is built here and reused: showing it again after it was closed, or raising it
    // from behind, brings back the same list.
    auto* window = new history_window(parts.window, document.undo_group());
    QObject::connect(show_history, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
    });

    QAction* select_all =
        map_action(parts, "SelectAllSectors", "Select all", QKeySequence(Qt::CTRL | Qt::Key_A));
    // The handler checks the page itself, because the key reaches it without the menu opening, and
    // the enabling done there is only as fresh as the last opening.
    QObject::connect(select_all, &QAction::triggered, &document, [&document] {
        if (document.on_sector_page()) {
            select_all_sectors(document);
        }
    });

    // The record copied and the sector it came from, which the paste's step names.
    struct copied_sector {
        sector_record record;
        int from;
    };
    // Shared by the copy, paste and menu handlers, which run long after this function has
    // returned. It is empty until the first copy, and paste does nothing while it is.
    auto copied = std::make_shared<std::optional<copied_sector>>();
    QAction* copy =
        map_action(parts, "CopySector", "Copy sector", QKeySequence(Qt::CTRL | Qt::Key_C));
    // The record is taken by value, so later edits to the source sector do not alter what a paste
    // lays down. Another copy replaces it.
    QObject::connect(copy, &QAction::triggered, &document, [&document, copied] {
        if (document.on_sector_page()) {
            *copied = copied_sector{document.sector(document.current_sector()),
                                    document.current_sector()};
        }
    });
    QAction* paste = map_action(parts, "PasteIntoSectors", "Paste into sectors",
                                QKeySequence(Qt::CTRL | Qt::Key_V));
    QObject::connect(paste, &QAction::triggered, &document, [&document, copied] {
        if (document.on_sector_page() && copied->has_value()) {
            paste_into_sectors(document, (*copied)->record, (*copied)->from);
        }
    });

    QAction* make_agree = map_action(parts, "MakeWaysAgree", "Make ways agree…");
    // Takes its own copy of the parts, so the handler does not depend on the caller's object still
    // being there.
    QObject::connect(make_agree, &QAction::triggered, &document, [parts] {
        run_handler(parts.ui, [&parts] { make_ways_agree_asked(parts); });
    });
    // Never enabled: it is a line of text in the menu that tells the number of disagreeing pairs.
    auto* disagreeing = new QAction(&parts.window);
    disagreeing->setObjectName("DisagreeingWays");
    disagreeing->setEnabled(false);

    QMenu* menu = overlay.context_menu();
    menu->addSeparator();
    menu->addActions({undo.undo, undo.redo, show_history});
    menu->addSeparator();
    menu->addActions({select_all, copy, paste});
    menu->addSeparator();
    menu->addActions({keep_ways, make_agree, disagreeing});
    add_chosen_count(*parts.sector_page.GroupBox2, document);
    map_tools* tools = add_map_tools(parts, menu);
    // Escape first puts a tool away; with the documented click in use it lets the chosen
    // sectors go.
    auto* clear = new QAction(&parts.window);
    clear->setObjectName("ClearSelection");
    clear->setShortcut(QKeySequence(Qt::Key_Escape));
    // Unlike the map's own keys, Escape works wherever the focus is in the window, which is why
    // the action is added to the window and not to Image1.
    clear->setShortcutContext(Qt::WindowShortcut);
    parts.window.addAction(clear);
    QObject::connect(clear, &QAction::triggered, &document, [&document, tools] {
        if (!tools->back_to_choose()) {
            document.select({});
        }
    });
    // The pairs are counted here, at each opening, and not on every change of the sectors. The
    // count is asked for without an area, so it does not narrow to the chosen sectors as the
    // command's question does.
    QObject::connect(menu, &QMenu::aboutToShow, &document, [=, &document] {
        const bool sectors = document.on_sector_page();
        for (QAction* action : {select_all, copy, make_agree}) {
            action->setEnabled(sectors);
        }
        paste->setEnabled(sectors && copied->has_value());
        disagreeing->setText(pairs_text(disagreeing_pairs(document.sectors()).size()));
    });
    return tools;
}

// Serves both the menu line and the question: 0 gives the sentence that all agree, 1 gives "1 pair
// of ways disagrees", 4 gives "4 pairs of ways disagree".
QString pairs_text(std::size_t pairs) {
    if (pairs == 0) {
        return "Every way agrees with the way back";
    }
    return pairs_of_ways(pairs) + (pairs == 1 ? " disagrees" : " disagree");
}

// The texts repeat the menu's labels and keys by hand, so a label or key changed above has to be
// changed here too. The map tools' lines come last, in their own order.
std::vector<std::string> map_editing_information_lines() {
    const char* const undo_keys =
        "Undo and redo: Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, also in the map's context menu, with "
        "\"History...\" to go back to any step. In a field the keys undo its own typing first.";
    const char* const many_sectors =
        "Several sectors at once on \"Additional Settings\": Shift+click or drag on the map for "
        "a rectangle, Ctrl+click to add or remove one, Escape to let them go; \"Select all\", "
        "\"Copy sector\" and \"Paste into sectors\" in the map's context menu (Ctrl+A, Ctrl+C, "
        "Ctrl+V while the map has the keyboard focus). A type, way or count entered on the "
        "page goes to every chosen sector.";
    const char* const ways =
        "\"Keep ways in agreement\" in the same menu sets the neighbour's way back with every "
        "way; \"Make ways agree...\" mends every pair that disagrees.";
    std::vector<std::string> lines = {"", undo_keys, "", many_sectors, "", ways};
    for (std::string& line : map_tools_information_lines()) {
        lines.push_back(std::move(line));
    }
    return lines;
}
