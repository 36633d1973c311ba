#include "editor/form/undo_keys.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoGroup>

#include "editor/document/editor_document.h"

namespace {

const QList<QKeySequence> undo_keys = {QKeySequence(Qt::CTRL | Qt::Key_Z)};
const QList<QKeySequence> redo_keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                       QKeySequence(Qt::CTRL | Qt::Key_Y)};

bool is_one_of(const QKeyEvent& key, const QList<QKeySequence>& sequences) {
    const QKeySequence pressed(key.keyCombination());
    return sequences.contains(pressed);
}

// The field the user types into: an editable box for its own edit.
QObject* field_of(QObject* watched) {
    auto* box = qobject_cast<QComboBox*>(watched->parent());
    return box != nullptr && box->lineEdit() == watched ? box : watched;
}

// The line edit a field types into: the edit itself, or an editable box's edit.
QLineEdit* typing_of(QObject* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return edit;
    }
    auto* box = qobject_cast<QComboBox*>(field);
    return box != nullptr ? box->lineEdit() : nullptr;
}

// Takes the undo and redo keys in every field of the window: the field's own typing first,
// then the history.
class field_first : public QObject {
  public:
    field_first(QWidget& window, const editor_document& document)
        : QObject(&window), document_(document), group_(*document.undo_group()) {
        for (QWidget* field : window.findChildren<QWidget*>()) {
            if (typing_of(field) != nullptr && !field->isHidden()) {
                field->installEventFilter(this);
            }
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
            return false;
        }
        auto& key = static_cast<QKeyEvent&>(*event);
        const bool undo = is_one_of(key, undo_keys);
        if (!undo && !is_one_of(key, redo_keys)) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The key comes to the field as a key press, whatever the window's shortcuts are.
            key.accept();
            return true;
        }
        QLineEdit* edit = typing_of(watched);
        if (document_.typed_into_many(field_of(watched))) {
            // Typing that went to several sectors is undone and redone by the history alone;
            // an undo takes back what was typed after the step too, though it is no value.
            if (undo) {
                edit->setModified(false);
            }
            undo ? group_.undo() : group_.redo();
        } else if (undo) {
            edit->isUndoAvailable() ? edit->undo() : group_.undo();
        } else {
            edit->isRedoAvailable() ? edit->redo() : group_.redo();
        }
        return true;
    }

  private:
    const editor_document& document_;
    QUndoGroup& group_;
};

}  // namespace

undo_actions bind_undo_keys(QWidget& window, editor_document& document) {
    QUndoGroup& group = *document.undo_group();
    QAction* undo = group.createUndoAction(&window, "Undo");
    QAction* redo = group.createRedoAction(&window, "Redo");
    undo->setObjectName("UndoData");
    redo->setObjectName("RedoData");
    undo->setShortcuts(undo_keys);
    redo->setShortcuts(redo_keys);
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    new field_first(window, document);
    return {undo, redo};
}
