#include "editor/window/command_group.h"

#include <QAction>
#include <QPushButton>

#include "editor/window/main_window.h"

command_group::command_group(TForm1& form, const char* name) : QObject(&form), form_(form) {
    setObjectName(name);
}

QAction* command_group::add(const char* id, QPushButton* button,
                            void (*command)(const editor_parts&, started_by)) {
    auto* action = new QAction(button->text(), this);
    action->setObjectName(id);
    connect(action, &QAction::triggered, this, [this, command] {
        form_.run([this, command] { command(form_.parts(), started_by::user); });
    });
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return action;
}
