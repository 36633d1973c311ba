/*
 * Makes one QAction for each command and sends both the button's click and the key through it, so
 * both take the same path into form.run.
 */
#include "editor/window/command_group.h"

#include <QAction>
#include <QPushButton>

#include "editor/window/button_tips.h"
#include "editor/window/main_window.h"

command_group::command_group(TForm1& form, const char* name) : QObject(&form), form_(form) {
    setObjectName(name);
}

QAction* command_group::add(const char* id, QPushButton* button,
                            void (*command)(const editor_parts&, started_by),
                            const QKeySequence& key) {
    auto* action = new QAction(button->text(), this);
    action->setObjectName(id);
    // The action itself stays enabled, so the button's state is checked at the moment of
    // triggering.
    connect(action, &QAction::triggered, this, [this, command, button] {
        // "Last Session" stays disabled without a session file; its key does too.
        if (button->isEnabled()) {
            form_.run([this, command] { command(form_.parts(), started_by::user); });
        }
    });
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // Qt heeds an action's shortcut only once the action has been added to a widget; being a child
    // object is not enough.
    form_.addAction(action);
    show_key_on_tip(button, key);
    return action;
}
