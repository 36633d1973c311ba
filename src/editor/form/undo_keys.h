#pragma once

class QAction;
class QWidget;
class editor_document;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the keyboard focus is. In a page's
// field the keys first undo and redo the field's own typing, as a line edit does; once the
// field has none left they go on to the data's history, so typing in a field, clicking
// another sector and pressing Ctrl+Z undoes the stored edit. Gives the two actions, which
// name the step they would undo or redo.
struct undo_actions {
    QAction* undo;
    QAction* redo;
};
undo_actions bind_undo_keys(QWidget& window, editor_document& document);
