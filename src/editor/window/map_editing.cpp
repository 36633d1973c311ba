/*
 * Adds undo, the history window, the choice of several sectors, copy and paste, and the mending of
 * ways to a window that is already built. add_map_editing() creates the actions once, connects
 * them and puts them into the overlay's context menu. Pasting and mending follow one path: take a
 * snapshot, change state.sectors, refresh the page with additional2form(), then record the step
 * with that snapshot. form.history and the child named "MapDataOverlay" must exist before the
 * call.
 */
#include "editor/window/map_editing.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <optional>

#include "editor/form/main_window.h"
#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "editor/map/sector_page.h"
#include "editor/state/edit_mode.h"
#include "editor/state/editor_state.h"
#include "editor/window/data_history.h"
#include "editor/window/map_overlay_layer.h"
#include "editor/window/page_edits.h"
#include "editor/window/sector_selection.h"
#include "editor/window/undo_keys.h"
#include "lib/map/sector_edits.h"

namespace {

QAction* map_action(TForm1& form, const char* name, const char* text, QKeySequence key = {}) {
    auto* action = new QAction(text, &form);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        // The keys belong to the map while it has the keyboard focus; in a field Ctrl+A, Ctrl+C
        // and Ctrl+V keep working on its text.
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        // A WidgetShortcut works only in a widget that holds the action, so the map is given it;
        // an action without a key is reached through the menu alone.
        form.Image1->addAction(action);
    }
    return action;
}

bool on_sector_page() {
    return state.edit_mode == additional_settings_page;
}

QString pairs_of_ways(std::size_t pairs) {
    return pairs == 1 ? QString("1 pair of ways") : QString("%1 pairs of ways").arg(pairs);
}

// Gives "1 pair of ways disagrees" for 1 and "3 pairs of ways disagree" for 3, without a full
// stop, because callers add their own ending.
QString pairs_text(std::size_t pairs) {
    if (pairs == 0) {
        return "Every way agrees with the way back";
    }
    return pairs_of_ways(pairs) + (pairs == 1 ? " disagrees" : " disagree");
}

// "Make ways agree…": every disagreeing pair of the map, or of the chosen sectors, takes the
// way of the side the user names; the counts are shown before anything changes.
void make_ways_agree_asked(TForm1& form, data_history& history, const sector_selection& selection) {
    // An empty list stands for the whole map, and the wording of the messages and choices below
    // follows from that.
    const std::vector<int> among = selection.empty() ? std::vector<int>{} : selection.targets();
    const auto pairs = disagreeing_pairs(state.sectors, among);
    const std::string where = among.empty() ? "on the map" : "at the chosen sectors";
    if (pairs.empty()) {
        form.ui().show_message("Every way " + where + " agrees with the way back.");
        return;
    }
    // Both lists must keep the named sector's side first: index 0 becomes
    // agreement_winner::named_sector below, and any other index the neighbour.
    const std::vector<std::string> choices =
        among.empty() ? std::vector<std::string>{"Northern or western sector wins",
                                                 "Southern or eastern sector wins"}
                      : std::vector<std::string>{"Chosen sector wins", "Neighbour wins"};
    const int chosen = form.ui().choose(
        from_qt(pairs_text(pairs.size())) + " " + where + ".\rWhose way should both take?",
        choices);
    // A negative answer means nothing was chosen; leaving here keeps both the sectors and the
    // history as they were.
    if (chosen < 0) {
        return;
    }
    // Must be taken before make_ways_agree() changes the sectors, or undo would bring back the
    // changed state.
    const side_snapshot before = take_snapshot(form, data_side::additional);
    make_ways_agree(state.sectors, among,
                    chosen == 0 ? agreement_winner::named_sector : agreement_winner::neighbour);
    additional2form(form.sector_page);
    history.record(data_side::additional, "Make " + pairs_of_ways(pairs.size()) + " agree", before);
}

// A view on the group shows the stack that is active in it, and a click on an entry undoes or
// redoes up to that step. "Start" labels the row before the first step.
class history_window : public QDialog {
  public:
    history_window(TForm1& form, QUndoGroup* group) : QDialog(&form) {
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

void add_map_editing(TForm1& form) {
    data_history& history = *form.history;
    auto* selection = new sector_selection(form);
    new selection_layer(form, *selection);

    QAction* keep_ways = map_action(form, "KeepWaysInAgreement", "Keep ways in agreement");
    keep_ways->setCheckable(true);
    store_page_edits(form, history, *selection, *keep_ways);
    const undo_actions undo = bind_undo_keys(form, history);

    QAction* show_history = map_action(form, "ShowHistory", "History…");
    auto* window = new history_window(form, history.group());
    // The one window is reused, since closing it only hides it. show() does nothing for a window
    // already open behind others, hence raise().
    QObject::connect(show_history, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
    });

    QAction* select_all =
        map_action(form, "SelectAllSectors", "Select all", QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(select_all, &QAction::triggered, selection, [selection] {
        // The key reaches this handler without the menu ever being opened, so the page is checked
        // here too.
        if (on_sector_page()) {
            selection->select_all();
        }
    });
    auto* clear = new QAction(&form);
    clear->setObjectName("ClearSelection");
    clear->setShortcut(QKeySequence(Qt::Key_Escape));
    // Unlike the map's keys, Escape is added to the form and works wherever the focus is in the
    // window.
    clear->setShortcutContext(Qt::WindowShortcut);
    form.addAction(clear);
    QObject::connect(clear, &QAction::triggered, selection, &sector_selection::clear);

    // Copy, paste and the menu share this one slot, which lives as long as a handler holds it. The
    // optional is empty until the first copy.
    auto copied = std::make_shared<std::optional<sector_record>>();
    QAction* copy =
        map_action(form, "CopySector", "Copy sector", QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copy, &QAction::triggered, &form, [copied] {
        // Takes a copy of the current sector alone, even when several are chosen; later edits of
        // that sector do not change what is pasted.
        if (on_sector_page()) {
            *copied = state.sectors[state.current_sector];
        }
    });
    QAction* paste = map_action(form, "PasteIntoSectors", "Paste into sectors",
                                QKeySequence(Qt::CTRL | Qt::Key_V));
    QObject::connect(paste, &QAction::triggered, &form, [&form, &history, selection, copied] {
        // Ctrl+V can arrive before anything was copied, and **copied below needs a value.
        if (!on_sector_page() || !copied->has_value()) {
            return;
        }
        const std::vector<int> targets = selection->targets();
        const side_snapshot before = take_snapshot(form, data_side::additional);
        paste_record(state.sectors, targets, **copied);
        additional2form(form.sector_page);
        // The step reads "Paste into 1 sector" or "Paste into 4 sectors"; all the targets together
        // are one step to undo.
        history.record(data_side::additional,
                       QString("Paste into %1 sector%2")
                           .arg(targets.size())
                           .arg(targets.size() == 1 ? "" : "s"),
                       before);
    });

    QAction* make_agree = map_action(form, "MakeWaysAgree", "Make ways agree…");
    QObject::connect(make_agree, &QAction::triggered, &form, [&form, &history, selection] {
        form.run([&] { make_ways_agree_asked(form, history, *selection); });
    });
    auto* disagreeing = new QAction(&form);
    disagreeing->setObjectName("DisagreeingWays");
    // Never enabled: it serves as a line of text in the menu, filled in each time the menu opens.
    disagreeing->setEnabled(false);

    // findChild gives null when no such child exists, and the next line uses the result, so the
    // overlay has to be created first.
    auto* overlay = form.findChild<map_overlay_layer*>("MapDataOverlay");
    QMenu* menu = overlay->context_menu();
    menu->addSeparator();
    menu->addActions({undo.undo, undo.redo, show_history});
    menu->addSeparator();
    menu->addActions({select_all, copy, paste});
    menu->addSeparator();
    menu->addActions({keep_ways, make_agree, disagreeing});
    QObject::connect(menu, &QMenu::aboutToShow, &form, [=] {
        const bool sectors = on_sector_page();
        for (QAction* action : {select_all, copy, make_agree}) {
            action->setEnabled(sectors);
        }
        paste->setEnabled(sectors && copied->has_value());
        // Counts over the whole map, whichever sectors are chosen.
        disagreeing->setText(pairs_text(disagreeing_pairs(state.sectors).size()));
    });
    // The count stands where the user looks before saving the map data file: on the buttons'
    // tips, which the fixed layout leaves room for.
    const auto tell_disagreements = [&form] {
        // With 3 pairs the tip reads "3 pairs of ways disagree with the way back"; with none the
        // empty string removes the tip.
        const std::size_t pairs = disagreeing_pairs(state.sectors).size();
        const QString tip = pairs == 0 ? QString() : pairs_text(pairs) + " with the way back";
        form.Button7->setToolTip(tip);
        form.Button8->setToolTip(tip);
    };
    QObject::connect(history.stack(data_side::additional), &QUndoStack::indexChanged, &form,
                     tell_disagreements);
    // The signal reports only later changes, so the data already there is counted once by hand.
    tell_disagreements();
    // Whatever an undo or redo brings back is drawn at once.
    QObject::connect(&history, &data_history::restored, overlay, [overlay] { overlay->update(); });
    // A newly pushed step also moves the index, so edits on either side redraw the overlay, not
    // just undo and redo.
    for (const data_side side : {data_side::basic, data_side::additional}) {
        QObject::connect(history.stack(side), &QUndoStack::indexChanged, overlay,
                         [overlay] { overlay->update(); });
    }
}

// Six lines: adjacent literals join into one, and only a comma ends a line. The empty strings
// leave a blank line before each paragraph, the first of them parting this text from what precedes
// it on the page.
std::vector<std::string> map_editing_information_lines() {
    return {
        "",
        "Undo and redo: Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, also in the map's context menu, with "
        "\"History...\" to go back to any step. In a field the keys undo its own typing first.",
        "",
        "Several sectors at once on \"Additional Settings\": Shift+click or drag on the map for "
        "a rectangle, Ctrl+click to add or remove one, Escape to let them go; \"Select all\", "
        "\"Copy sector\" and \"Paste into sectors\" in the map's context menu (Ctrl+A, Ctrl+C, "
        "Ctrl+V while the map has the keyboard focus). A type, way or count entered on the "
        "page goes to every chosen sector.",
        "",
        "\"Keep ways in agreement\" in the same menu sets the neighbour's way back with every "
        "way; \"Make ways agree...\" mends every pair that disagrees.",
    };
}
