#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "editor/state/edit_mode.h"
#include "support/active_window.h"

namespace {

using entry = scripted_interaction::entry;
using kind = scripted_interaction::kind;

class file_keys : public active_window {
  protected:
    // The key pressed where the user types: a field of the sector page.
    void press_in_field(const QKeySequence& key) {
        QLineEdit* field = form().sector_page.Edit4;
        field->setFocus();
        const QKeyCombination pressed = key[0];
        QTest::keyClick(field, pressed.key(), pressed.keyboardModifiers());
        QApplication::processEvents();
    }
};

// Each key runs its button's command from inside a field, and the button's tip names it.
TEST_F(file_keys, each_file_command_runs_from_its_key_named_on_its_buttons_tip) {
    click_tab(form(), additional_settings_page);
    const struct {
        QPushButton* button;
        QKeySequence key;
        std::vector<entry> log;  // what the command does first
    } cases[] = {
        {form().Button1, QKeySequence("Alt+O"), {{kind::open_dialog, ""}}},
        {form().Button2,
         QKeySequence("Alt+D"),
         {{kind::message, "Basic settings reset to default."}}},
        {form().Button3, QKeySequence("Alt+S"), {{kind::save_dialog, ""}}},
        {form().Button4, QKeySequence("Alt+A"), {{kind::save_dialog, ""}}},
        {form().Button5, QKeySequence("Alt+Shift+O"), {{kind::open_dialog, ""}}},
        {form().Button6,
         QKeySequence("Alt+Shift+D"),
         {{kind::message, "Additional settings reset to default."}}},
        {form().Button7, QKeySequence("Alt+Shift+S"), {{kind::save_dialog, ""}}},
        {form().Button8, QKeySequence("Alt+Shift+A"), {{kind::save_dialog, ""}}},
        {form().Button9,
         QKeySequence("Ctrl+Shift+S"),
         {{kind::save_dialog, ""}, {kind::save_dialog, ""}}},
        {form().Button10, QKeySequence("Ctrl+P"), {{kind::open_dialog, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString() + " " + c.key.toString().toStdString());
        EXPECT_TRUE(c.button->toolTip().endsWith("Shortcut: " + c.key.toString()))
            << c.button->toolTip().toStdString();
        ui().clear_log();
        for (const entry& step : c.log) {
            if (step.what == kind::open_dialog) {
                ui().answer_open("");
            } else if (step.what == kind::save_dialog) {
                ui().answer_save("");
            }
        }
        const std::size_t dialogs_before = ui().dialogs().size();
        press_in_field(c.key);
        ASSERT_EQ(ui().log().size(), c.log.size());
        for (std::size_t i = 0; i < c.log.size(); ++i) {
            EXPECT_EQ(ui().log()[i].what, c.log[i].what);
            if (c.log[i].what == kind::message) {
                EXPECT_EQ(ui().log()[i].text, c.log[i].text);
            }
        }
        EXPECT_EQ(
            ui().dialogs().size() - dialogs_before,
            static_cast<std::size_t>(std::count_if(c.log.begin(), c.log.end(), [](const entry& e) {
                return e.what != kind::message;
            })));
        EXPECT_FALSE(ui().answers_left());
    }

    // "Default Map" shows no message: its key brings the default picture back.
    form().document().context().map_file = dir.prefix() + "shown.pcx";
    press_in_field(QKeySequence("Ctrl+Shift+P"));
    EXPECT_EQ(form().document().context().map_file, "");
    EXPECT_TRUE(form().Button11->toolTip().endsWith("Shortcut: Ctrl+Shift+P"));
}

// Without a session file "Last Session" cannot be clicked, and its key does nothing either.
TEST_F(file_keys, the_key_of_a_disabled_button_does_nothing) {
    ASSERT_FALSE(form().Button13->isEnabled());
    EXPECT_TRUE(form().Button13->toolTip().endsWith("Shortcut: Ctrl+L"));
    press_in_field(QKeySequence("Ctrl+L"));
    EXPECT_TRUE(ui().log().empty());
}

// No two actions of the window answer one key, the documented ones included (Ctrl+S, Ctrl+Z,
// Ctrl+M, Ctrl+A and the others of the map's menu, Ctrl+Shift+M of the map window).
TEST_F(file_keys, no_key_answers_two_commands) {
    // The map window's keys count too; it is made when first opened.
    form().findChild<QAction*>("OpenMapWindow")->trigger();
    std::map<QString, QString> owner;
    for (const QAction* action : form().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [at, added] = owner.emplace(key.toString(), action->objectName());
            EXPECT_TRUE(added) << key.toString().toStdString() << ": " << at->second.toStdString()
                               << " and " << action->objectName().toStdString();
        }
    }
    for (const char* documented :
         {"Ctrl+S", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+M", "Ctrl+A", "Ctrl+C", "Ctrl+V",
          "Esc", "F6", "Ctrl+Shift+M", "Ctrl++", "Ctrl+0"}) {
        EXPECT_EQ(owner.count(documented), 1u) << documented;
    }
}

}  // namespace
