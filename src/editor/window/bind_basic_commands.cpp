#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>

#include "editor/exe/basic_commands.h"
#include "editor/exe/basic_page.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

namespace {

// Remembers which item was chosen when a mouse button went down on the group list, so that a
// click can tell a new choice (already handled as a change of item) from choosing the shown
// group again.
class press_watch : public QObject {
  public:
    explicit press_watch(QListWidget* list) : QObject(list), list_(list) {
        list->viewport()->installEventFilter(this);
    }
    int row_before_press() const { return row_before_press_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            row_before_press_ = list_->currentRow();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QListWidget* list_;
    int row_before_press_ = -1;
};

void bind_group_list(TForm1& form) {
    QListWidget* list = form.basic.ListBox1;
    const auto choose = [&form] {
        form.run([&form] { new_enemy_record(form.basic, form.document(), form.ui()); });
    };
    // A new item chosen with the mouse or the keyboard. Queued, so the list has finished its
    // own handling of the press or key before a refused choice moves the selection back.
    QObject::connect(list, &QListWidget::currentRowChanged, &form, choose, Qt::QueuedConnection);
    // A click on the item already chosen changes no item, yet still stores and re-shows it.
    auto* watch = new press_watch(list);
    QObject::connect(list, &QListWidget::itemClicked, &form,
                     [list, watch, choose](QListWidgetItem* item) {
                         if (list->row(item) == watch->row_before_press()) {
                             choose();
                         }
                     });
}

void bind_mine_box(TForm1& form) {
    QComboBox* box = form.basic.ComboBox6;
    const auto change = [&form] {
        form.run([&form] { change_mine(form.basic, form.document(), form.ui()); });
    };
    QObject::connect(box, &QComboBox::textActivated, &form, change);
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, &form, change);
}

}  // namespace

void bind_basic_commands(TForm1& form) {
    auto* commands = new command_group(form, "BasicFileCommands");
    // The row of the executable: Alt and the letter of the command (Open, Defaults, Save, As).
    const auto key = [](Qt::Key letter) { return QKeySequence(Qt::ALT | letter); };
    commands->add("OpenExecutable", form.Button1, open_basic, key(Qt::Key_O));
    commands->add("LoadBasicDefaults", form.Button2, open_bdefaults, key(Qt::Key_D));
    commands->add("SaveExecutable", form.Button3, save_basic, key(Qt::Key_S));
    commands->add("SaveExecutableAs", form.Button4, save_as_basic, key(Qt::Key_A));
    // Ctrl+S saves only the sides that changed; "Save all" saves both, as its button does.
    commands->add("SaveAll", form.Button9, save_all,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    bind_group_list(form);
    bind_mine_box(form);
}
