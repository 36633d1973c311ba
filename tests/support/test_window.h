#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "editor/window/main_window.h"
#include "editor/window/window_bindings.h"
#include "support/program_files.h"
#include "support/scripted_interaction.h"

// The real window, built for a program whose data files lie in program_dir, with the scripted
// interaction in place of boxes and dialogs. Each window owns a fresh document.
struct test_window {
    explicit test_window(const std::string& program_dir, std::vector<std::string> arguments = {}) {
        auto script = std::make_unique<scripted_interaction>();
        ui = script.get();
        form = build_editor_window(std::move(script),
                                   launch_options{program_dir + "hmktlx", std::move(arguments)});
    }
    scripted_interaction* ui;
    std::unique_ptr<TForm1> form;
};

// A test of the real window built over the minimal data files; start-up has not run.
struct minimal_window_test : testing::Test {
    temp_dir dir;
    std::unique_ptr<test_window> window;
    TForm1& form() { return *window->form; }
    void SetUp() override {
        write_minimal_program_files(dir);
        window = std::make_unique<test_window>(dir.prefix());
    }
};

// The user's actions on the real window, as the tests drive it.

// A click on the tab of a page (0 "Basic Settings", 1 "Additional Settings", 2 "Information").
inline void click_tab(TForm1& form, int page) {
    QTabBar* tabs = form.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// The middle of a sector (1..256) in Image1's client coordinates.
inline QPoint centre_of_sector(int sector) {
    const int row = (sector - 1) / 16 + 1;
    const int column = (sector - 1) % 16 + 1;
    return {static_cast<int>((column + 0.5) * 27.8), static_cast<int>((row + 0.5) * 23.7)};
}

// A click on a point of the map, and on the middle of a sector.
inline void click_map(TForm1& form, QPoint at) {
    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}
inline void click_sector(TForm1& form, int sector) {
    click_map(form, centre_of_sector(sector));
}

// Selects what the edit holds and types the text over it; an empty text clears it.
inline void type_into(QLineEdit* edit, const std::string& text) {
    edit->selectAll();
    if (text.empty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
}
// The same into the text of an editable combo box.
inline void type_into(QComboBox* box, const std::string& text) {
    type_into(box->lineEdit(), text);
}
