#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "editor/form/map_view.h"
#include "support/map_fixture.h"
#include "support/program_files.h"
#include "support/test_window.h"

// The editor started in a program folder whose tlx_add.dat is chosen_map(), with the
// "Additional Settings" page shown and the start-up's messages cleared.
class sector_window : public ::testing::Test {
  protected:
    void SetUp() override {
        write_program_files(dir);
        window = std::make_unique<test_window>(dir.prefix());
        ASSERT_TRUE(form().init());
        click_tab(1);
        ASSERT_EQ(form().document().edit_mode(), 1);
        ui().clear_log();
    }

    // The minimal data files, with every mine at A1 so that the basic page may be left, and
    // chosen_map() as the sector defaults.
    static void write_program_files(const temp_dir& folder) {
        write_minimal_program_files(folder);
        place_mines_at_a1(folder);
        folder.write("tlx_add.dat", chosen_map());
    }

    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }
    const sector_page_controls& page() { return form().sector_page; }

    void click_tab(int page) { ::click_tab(form(), page); }
    void click_sector(int sector) { ::click_sector(form(), sector); }

    // The eight controls in the order ComboBox1..5, Edit4..6.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (const QComboBox* box : {page().ComboBox1, page().ComboBox2, page().ComboBox3,
                                     page().ComboBox4, page().ComboBox5}) {
            texts.push_back(box->currentText().toStdString());
        }
        for (const QLineEdit* edit : {page().Edit4, page().Edit5, page().Edit6}) {
            texts.push_back(edit->text().toStdString());
        }
        return texts;
    }
    std::vector<std::string> memo2_lines() {
        std::vector<std::string> lines;
        for (const QString& line : form().Memo2->toPlainText().split('\n')) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }
    std::string caption() { return page().GroupBox2->title().toStdString(); }
    std::string edit3() { return form().Edit3->text().toStdString(); }

    temp_dir dir;
    std::unique_ptr<test_window> window;
};

// Sector A1 of chosen_map() and of chosen_map(10), as the page shows them.
inline const std::vector<std::string> defaults_a1 = {"Swamp",  "Plains", "Desert", "Woods",
                                                     "Forest", "7",      "3",      "5"};
inline const std::vector<std::string> shifted_a1 = {
    "Woods, road", "Foreign Country", "Tropical", "Farmland", "Plains, road", "17", "13", "15"};
