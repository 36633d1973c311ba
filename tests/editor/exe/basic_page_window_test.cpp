/*
 * Checks how the basic page moves between mines and enemy groups: leaving a record first validates
 * and stores what is shown, and only then shows the chosen one. An invalid value stops the move,
 * keeps the typing and leaves the tables alone. The start-up tests build their own window instead
 * of using the fixture, because the default files have to be damaged before the window reads them.
 * Rows and list indexes count from 0 while mines and groups count from 1, so row 4 is group 5.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "lib/text/messages.h"
#include "support/basic_window.h"
#include "support/program_files.h"

namespace {

// Expected when one of the six values of the shown group is not an integer from 0 to 255 and the
// user tries to leave that group.
const std::string refused_group_change =
    "Please enter an integer between 0 and 255 before editing another record.";

// The six values of a default group as the page shows them.
std::vector<std::string> default_values_of(int group) {
    // Numbers are written without leading zeros, as the page shows a stored group: a typed "007"
    // comes back as "7".
    std::vector<std::string> texts;
    for (int position = 4; position <= 9; ++position) {
        texts.push_back(std::to_string(default_group_byte(group, position)));
    }
    return texts;
}

// Turns literals into the type mine_texts() is compared with, in the order sector, town, income.
// No entry may be null, since a std::string is built from each.
std::vector<std::string> plain(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

using basic_page_window = basic_window;

TEST_F(basic_page_window, starts_on_mine_1_and_the_first_group_of_the_defaults) {
    EXPECT_EQ(page().ComboBox6->currentIndex(), 0);
    EXPECT_EQ(page().ComboBox6->currentText(), "Mine 1");
    EXPECT_EQ(mine_texts(), plain({"A1", "Pellin", "1000"}));
    EXPECT_EQ(page().ListBox1->count(), 27);
    EXPECT_EQ(page().ListBox1->currentRow(), 0);
    EXPECT_EQ(page().ListBox1->item(11)->text(), "L11 &  L12 - Nimbrel");
    EXPECT_EQ(enemy_texts(), default_values_of(1));
    // "No Town" takes index 0, so a town's index in the box is also the number stored in a mine:
    // 12 for Yaloth here, 11 for Castren further down.
    EXPECT_EQ(page().ComboBox7->count(), 13);
    EXPECT_EQ(page().ComboBox7->itemText(0), "No Town");
    EXPECT_EQ(page().ComboBox7->itemText(12), "Yaloth");
    EXPECT_FALSE(page().CheckBox1->isChecked());
    EXPECT_EQ(form().document().current_mine(), 1);
    EXPECT_EQ(form().document().current_enemy_group(), 1);
}

TEST(basic_page_start_up, reports_each_default_file_it_cannot_open_and_keeps_start_values) {
    temp_dir dir;
    write_minimal_program_files(dir);
    // A folder in a default file's place exists but does not open as a file.
    std::filesystem::remove(dir.path("tlx_mine.dat"));
    std::filesystem::create_directory(dir.path("tlx_mine.dat"));
    std::filesystem::remove(dir.path("tlx_basic.dat"));
    std::filesystem::create_directory(dir.path("tlx_basic.dat"));
    test_window window(dir.prefix());
    // Start-up succeeds although neither file opens; the user only gets the two messages, the one
    // for the mines before the one for the groups.
    ASSERT_TRUE(window.form->init());
    EXPECT_EQ(window.ui->messages(),
              (std::vector<std::string>{file_message_text(3), file_message_text(1)}));
    // The tables hold their start values: no sector, an income of "0" and zero bytes, in the last
    // mine as well as in the first.
    EXPECT_EQ(window.form->document().basic().mines[1].column, -1);
    EXPECT_EQ(window.form->document().basic().mines[6].income, "0");
    EXPECT_EQ(window.form->document().basic().enemy_groups[1].data[4], 0);
    EXPECT_EQ(window.form->basic.ListBox1->count(), 27) << "the lists are filled all the same";
    EXPECT_EQ(window.form->basic.ComboBox7->count(), 13);
    // Nothing was shown from the files: the controls keep their design texts, whole.
    const basic_page_controls& page = window.form->basic;
    const struct {
        QLineEdit* edit;
        const char* text;
    } edits[] = {{page.Edit7, "Edit7"},   {page.Edit8, "Edit8"},   {page.Edit9, "Edit9"},
                 {page.Edit10, "Edit10"}, {page.Edit11, "Edit11"}, {page.Edit12, "Edit12"},
                 {page.Edit13, "Edit13"}, {page.Edit14, "Edit14"}};
    for (const auto& e : edits) {
        EXPECT_EQ(e.edit->text(), e.text);
    }
    EXPECT_EQ(page.ComboBox7->currentText(), "ComboBox7") << "filling the towns selects none";
    // An index of -1 goes with the design text: had filling the list selected a town, the box
    // would show that town instead.
    EXPECT_EQ(page.ComboBox7->currentIndex(), -1);
}

TEST(basic_page_start_up, stops_at_a_short_group_file_with_the_error_report) {
    temp_dir dir;
    write_minimal_program_files(dir);
    dir.write("tlx_mine.dat", default_mines());
    // One byte short of the 540 that 27 groups of 20 bytes take. The filler is not zero, so a
    // group that was partly taken over would show up in the checks below.
    dir.write("tlx_basic.dat", std::vector<std::uint8_t>(539, 0x42));
    test_window window(dir.prefix());
    const QString design_text = window.form->basic.Edit9->text();
    window.form->init();
    ASSERT_EQ(window.ui->log().size(), 1u);
    EXPECT_EQ(window.ui->log()[0].what, scripted_interaction::kind::report);
    EXPECT_EQ(window.form->document().basic().mines[2].income, "2000")
        << "the mines were read before";
    EXPECT_EQ(window.form->document().basic().enemy_groups[1].data[4], 0)
        << "no group is half replaced";
    // The first group could have been filled completely from 539 bytes, so zeros in both the first
    // and the last group show that the table is replaced as a whole or not at all.
    EXPECT_EQ(window.form->document().basic().enemy_groups[27].data[18], 0);
    EXPECT_EQ(window.form->basic.Edit9->text(), design_text) << "nothing is shown from the file";
}

// Row 4 is group 5. Leaving group 1 stores its six edits as numbers at positions 4 to 9, so "007"
// becomes 7.
TEST_F(basic_page_window, choosing_a_group_stores_the_shown_one_and_shows_the_chosen) {
    type_enemy_values({"255", "0", "007", "12", "99", "1"});
    click_group(4);
    EXPECT_EQ(form().document().current_enemy_group(), 5);
    EXPECT_EQ(enemy_texts(), default_values_of(5));
    const auto& stored = form().document().basic().enemy_groups[1].data;
    // The end is exclusive, so this takes positions 4 to 9. As ints the bytes print as numbers
    // when the check fails.
    EXPECT_EQ(std::vector<int>(stored.begin() + 4, stored.begin() + 10),
              (std::vector<int>{255, 0, 7, 12, 99, 1}));
    // Positions 3 and 10 lie right before and right after the edited range, so a store that is off
    // by one would show here.
    EXPECT_EQ(stored[3], default_group_byte(1, 3)) << "the carried bytes stay";
    EXPECT_EQ(stored[10], default_group_byte(1, 10));

    // The keyboard chooses as the mouse does.
    type_enemy_values({"3"});
    // From row 4 the key leads to row 5, group 6, and the 3 typed into group 5 has to be stored on
    // the way.
    key_in_group_list(Qt::Key_Down);
    EXPECT_EQ(form().document().current_enemy_group(), 6);
    EXPECT_EQ(page().ListBox1->currentRow(), 5);
    EXPECT_EQ(enemy_texts(), default_values_of(6));
    EXPECT_EQ(form().document().basic().enemy_groups[5].data[4], 3);
    key_in_group_list(Qt::Key_End);
    EXPECT_EQ(form().document().current_enemy_group(), 27);
    EXPECT_EQ(enemy_texts(), default_values_of(27));

    click_group(4);
    EXPECT_EQ(enemy_texts()[0], "3") << "a stored group shows what was stored";
    EXPECT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});
}

TEST_F(basic_page_window, an_invalid_value_keeps_the_shown_group_and_the_typing) {
    const struct {
        std::size_t field;
        const char* text;
    } refusals[] = {{0, "256"}, {0, ""}, {5, "999"}, {3, "-1"}, {2, "1a"}, {4, " 5"}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(std::string("field ") + std::to_string(refusal.field) + " \"" + refusal.text +
                     "\"");
        // The other five values are valid, so the refusal must come from the one replaced. The
        // rows cover a number above 255, an empty text, a sign, a letter and a leading space.
        std::vector<QString> typed = {"1", "2", "3", "4", "5", "6"};
        typed[refusal.field] = refusal.text;
        type_enemy_values(typed);
        const auto shown = enemy_texts();
        // A refusal must store none of the six values, not even the valid ones ahead of the bad
        // one.
        const auto groups_before = form().document().basic().enemy_groups;
        ui().clear_log();
        click_group(9);
        EXPECT_EQ(ui().messages(), std::vector<std::string>{refused_group_change});
        EXPECT_EQ(page().ListBox1->currentRow(), 0);
        // The list keeps its current row and its selection apart, so both have to return to the
        // group still shown.
        EXPECT_TRUE(page().ListBox1->item(0)->isSelected());
        EXPECT_EQ(form().document().current_enemy_group(), 1);
        EXPECT_EQ(enemy_texts(), shown);
        EXPECT_EQ(form().document().basic().enemy_groups, groups_before);
        // The log still holds the message from the click, so the refused key makes it two.
        key_in_group_list(Qt::Key_Down);
        EXPECT_EQ(ui().messages().size(), 2u) << "the keyboard is refused as well";
        EXPECT_EQ(page().ListBox1->currentRow(), 0);
    }
    // 255 is the largest value allowed; with it the same click goes through and leads to row 9,
    // group 10.
    type_enemy_values({"255", "2", "3", "4", "5", "6"});
    click_group(9);
    EXPECT_EQ(form().document().current_enemy_group(), 10);
    EXPECT_EQ(form().document().basic().enemy_groups[1].data[9], 6);
    EXPECT_EQ(form().document().basic().enemy_groups[1].data[4], 255);
}

// The current row doesn't change with this click, so a page that reacted only to a change of row
// would miss it. The values are stored and shown again, which turns "007" into "7" and "010" into
// "10".
TEST_F(basic_page_window, choosing_the_shown_group_again_stores_and_shows_it_anew) {
    type_enemy_values({"007", "010"});
    click_group(0);
    EXPECT_EQ(enemy_texts()[0], "7");
    EXPECT_EQ(enemy_texts()[1], "10");
    EXPECT_EQ(form().document().basic().enemy_groups[1].data[4], 7);
    EXPECT_EQ(form().document().current_enemy_group(), 1);
}

TEST_F(basic_page_window, picking_another_mine_stores_the_shown_one) {
    type(page().Edit8, "a09");
    type_town("castren");
    type(page().Edit7, "007");
    // Index 2 is Mine 3. "a09" is read as row 1 and column 9, and "castren" is found in any case
    // as town 11.
    pick_mine_from_list(2);
    EXPECT_EQ(form().document().current_mine(), 3);
    EXPECT_EQ(page().ComboBox6->currentText(), "Mine 3");
    EXPECT_EQ(mine_texts(), plain({"C3", "Ketta", "3000"}));
    const auto& stored = form().document().basic().mines[1];
    EXPECT_EQ(stored.row, 1);
    EXPECT_EQ(stored.column, 9);
    EXPECT_EQ(stored.town, 11);
    EXPECT_EQ(stored.income, "007") << "the income is kept as typed";
    EXPECT_EQ(stored.byte1, 11) << "the carried bytes stay";
    EXPECT_EQ(stored.byte5, 51);

    // The keyboard on the box picks as the list does.
    QTest::keyClick(page().ComboBox6, Qt::Key_Down);
    EXPECT_EQ(form().document().current_mine(), 4);
    EXPECT_EQ(mine_texts(), plain({"D4", "Sollow", "4000"}));

    pick_mine_from_list(0);
    // Sector and town are shown anew from the stored numbers, hence "A9" and "Castren", while the
    // income is kept as text and comes back as "007".
    EXPECT_EQ(mine_texts(), plain({"A9", "Castren", "007"}));
    EXPECT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});
}

TEST_F(basic_page_window, typing_a_mine_name_picks_it_in_any_case_and_nothing_else_does) {
    type_mine("mine 4");
    EXPECT_EQ(form().document().current_mine(), 4);
    EXPECT_EQ(page().ComboBox6->currentIndex(), 3);
    EXPECT_EQ(page().ComboBox6->currentText(), "Mine 4");
    EXPECT_EQ(mine_texts(), plain({"D4", "Sollow", "4000"}));

    // A valid income is stored as it is typed; a text that names no mine changes nothing.
    type(page().Edit7, "12345");
    // Taken after the typing, so it already holds 12345 and the comparisons below show that the
    // unknown names change nothing further.
    const mine_table typed = form().document().basic().mines;
    // Near misses: a number past the last of the six mines, a name without a number, the number 0
    // and an empty text.
    for (const char* text : {"Mine 7", "Mine", "mine 0", ""}) {
        SCOPED_TRACE(text);
        type_mine(text);
        EXPECT_EQ(form().document().current_mine(), 4);
        EXPECT_EQ(page().Edit7->text(), "12345") << "nothing else is shown";
        EXPECT_EQ(form().document().basic().mines, typed);
    }
    EXPECT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});
    type_mine("MINE 2");
    EXPECT_EQ(form().document().current_mine(), 2);
    // Leaving Mine 4 with a valid name keeps the income typed there.
    EXPECT_EQ(form().document().basic().mines[4].income, "12345");
}

TEST_F(basic_page_window, an_invalid_mine_value_refuses_the_change_with_its_message) {
    // Each row has one bad part: a row letter past P, a column outside 1 to 16, a space inside the
    // sector or after the town, an unknown town, or an income that is empty, negative, spaced or
    // above 2147483647.
    const struct {
        const char* sector;
        const char* town;
        const char* income;
    } refusals[] = {
        {"", "Pellin", "1"},       {"Q5", "Pellin", "1"},          {"A17", "Pellin", "1"},
        {"A 9", "Pellin", "1"},    {"A", "Pellin", "1"},           {"A0", "Pellin", "1"},
        {"B2", "", "1"},           {"B2", "Pellin ", "1"},         {"B2", "Atlantis", "1"},
        {"B2", "Pellin", ""},      {"B2", "Pellin", "-5"},         {"B2", "Pellin", "4000000000"},
        {"B2", "Pellin", "1 000"}, {"B2", "Pellin", "2147483648"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(std::string(refusal.sector) + "|" + refusal.town + "|" + refusal.income);
        type(page().Edit8, refusal.sector);
        type_town(refusal.town);
        type(page().Edit7, refusal.income);
        // Taken after the typing, since valid text can reach the table while it is typed; what is
        // tested is that the refused change stores nothing more.
        const auto mines_before = form().document().basic().mines;
        ui().clear_log();
        pick_mine_from_list(2);
        EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message(3)});
        EXPECT_EQ(form().document().current_mine(), 1);
        EXPECT_EQ(page().ComboBox6->currentIndex(), 0);
        EXPECT_EQ(page().ComboBox6->currentText(), "Mine 1");
        // The typing has to stay exactly as it was, bad part included, so that the user can
        // correct it.
        EXPECT_EQ(mine_texts(), plain({refusal.sector, refusal.town, refusal.income}));
        EXPECT_EQ(form().document().basic().mines, mines_before);
    }
    ui().clear_log();
    // The last row's income, 2147483648, is still on the page, so this change is refused for the
    // same reason as the ones from the list.
    type_mine("mine 5");
    EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message(3)})
        << "typed names are refused alike";
    EXPECT_EQ(page().ComboBox6->currentText(), "Mine 1");
}

// 2147483647 is the largest signed 32-bit number. The refusals above include the number one
// higher, so the two tests together hold the limit from both sides.
TEST_F(basic_page_window, the_page_admits_a_ten_digit_income_up_to_2147483647) {
    type(page().Edit7, "2147483647");
    type_mine("mine 2");
    EXPECT_EQ(form().document().current_mine(), 2);
    EXPECT_EQ(form().document().basic().mines[1].income, "2147483647");
}

TEST_F(basic_page_window, a_map_click_sets_the_shown_mines_sector_at_once) {
    type_mine("mine 2");
    // An income that can't be stored: the click on the map must still set the sector, and must not
    // take the "x" with it.
    type(page().Edit7, "x");
    // A row of the map has 16 sectors, counted from 1: sector 16 is the last of row A, and sector
    // 17 begins row B as B1.
    click_sector(16);
    EXPECT_EQ(page().Edit8->text(), "A16");
    EXPECT_EQ(form().document().basic().mines[2].column, 16);
    EXPECT_EQ(form().document().basic().mines[2].row, 1);
    EXPECT_EQ(form().document().basic().mines[2].income, "2000") << "only the sector is stored";
    click_sector(17);
    EXPECT_EQ(page().Edit8->text(), "B1");
    EXPECT_EQ(form().document().basic().mines[2].column, 1);
    EXPECT_EQ(form().document().basic().mines[2].row, 2);
    EXPECT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});

    // The click stored the sector without validating the rest of the page, so the bad income is
    // first refused here, when the mine is to be left.
    pick_mine_from_list(0);
    EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message(3)})
        << "the invalid income still holds the mine";
    type(page().Edit7, "5");
    pick_mine_from_list(0);
    EXPECT_EQ(form().document().current_mine(), 1);
    EXPECT_EQ(form().document().basic().mines[2].income, "5");
    EXPECT_EQ(form().document().basic().mines[2].column, 1);
}

}  // namespace
