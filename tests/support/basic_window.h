#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/exe_fixture.h"
#include "support/scripted_interaction.h"
#include "support/test_window.h"

class QLineEdit;
class QPushButton;

// tlx_mine.dat beside the program: mine m stands in the sector of row m and column m (A1 for
// mine 1), belongs to town m (Pellin for mine 1), has the carried bytes 10+m, 30+m, 50+m and
// earns 1000 * m.
std::vector<std::uint8_t> default_mines();
// tlx_basic.dat: byte k of group g is (10 * g + k) mod 256.
std::vector<std::uint8_t> default_groups();
std::uint8_t default_group_byte(int group, int position);

// The bytes an executable of the tests holds in its blocks, different from the defaults:
// mine m at column 17-m of row 17-m (P16 for mine 1), town 13-m, earning 70000 + m; byte k of
// group g is (3 * g + 5 * k + 1) mod 256.
std::vector<std::uint8_t> executable_mines();
std::vector<std::uint8_t> executable_incomes();
std::vector<std::uint8_t> executable_groups();
std::uint8_t executable_group_byte(int group, int position);

// An executable of the build with the blocks above; patched, it holds the patch payload in
// its patch areas, otherwise the unpatch payload.
std::string write_executable(const temp_dir& dir, int build, bool patched,
                             const std::string& name = "hmk.exe");

// The real window started in a program folder holding the defaults above and both payloads,
// shown and past its start-up, with the sector defaults loaded; the message log is empty.
struct basic_window : testing::Test {
    temp_dir dir;
    std::unique_ptr<test_window> window;

    void SetUp() override;

    TForm1& form() { return *window->form; }
    const basic_page_controls& page() { return window->form->basic; }
    scripted_interaction& ui() { return *window->ui; }

    // What the user does.
    void type(QLineEdit* edit, const QString& text);
    void type_mine(const QString& text);  // into the mine box's own text
    void type_town(const QString& text);
    void type_enemy_values(const std::vector<QString>& values);  // Edit9..Edit14
    void click_group(int item);
    void key_in_group_list(int key);
    void pick_mine_from_list(int item);
    void click_sector(int index);
    void click_box();  // CheckBox1, with the space bar
    void click(QPushButton* button);

    // What the page shows.
    std::vector<std::string> enemy_texts();
    std::vector<std::string> mine_texts();  // sector, town, income

    std::string input_message(unsigned code);
    std::string file_message(unsigned code);
};
