/*
 * Builds the data files and executables for tests of the basic settings page, and drives that page
 * in a real window as a user would. Byte patterns come from simple formulas, so a test can work
 * out the value expected for a mine or group and tell the program's defaults from what an
 * executable holds. SetUp writes the files, starts the window and checks that start-up left no
 * message; the other methods then send keys and clicks to its controls or read their texts.
 */
#include "support/basic_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/form/map_view.h"
#include "editor/form/qt_text.h"
#include "lib/text/messages.h"
#include "support/program_files.h"

namespace {

// Appends the income as four bytes, lowest first, whatever the byte order of the machine: 1000 is
// 0x3E8 and gives E8 03 00 00. The cast to unsigned makes the shifts well defined for negative
// values too.
void put_income(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto stored = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(stored >> (8 * i)));
    }
}

// Lays the groups one after another, 27 groups of 20 bytes or 540 in all. Groups count from 1 and
// positions from 0, as the byte formulas expect.
std::vector<std::uint8_t> groups_of(std::uint8_t (*byte)(int, int)) {
    std::vector<std::uint8_t> bytes;
    for (int group = 1; group <= 27; ++group) {
        for (int position = 0; position < 20; ++position) {
            bytes.push_back(byte(group, position));
        }
    }
    return bytes;
}

}  // namespace

// Six bytes for each mine come first, then the six incomes of four bytes: 36 + 24 = 60 bytes. Mine
// 2 is stored as 2, 12, 2, 32, 2, 52 and earns 2000.
std::vector<std::uint8_t> default_mines() {
    std::vector<std::uint8_t> bytes;
    for (int m = 1; m <= 6; ++m) {
        for (const int value : {m, 10 + m, m, 30 + m, m, 50 + m}) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
    }
    for (int m = 1; m <= 6; ++m) {
        put_income(bytes, 1000 * m);
    }
    return bytes;
}

// The remainder matters for the last groups: group 27, position 19 gives 289, stored as 33.
std::uint8_t default_group_byte(int group, int position) {
    return static_cast<std::uint8_t>((10 * group + position) % 256);
}

std::vector<std::uint8_t> default_groups() {
    return groups_of(default_group_byte);
}

// Holds no incomes, unlike the default file, because an executable keeps them in a block of their
// own. Mine 1 is stored as 16, 101, 16, 111, 12, 121.
std::vector<std::uint8_t> executable_mines() {
    std::vector<std::uint8_t> bytes;
    for (int m = 1; m <= 6; ++m) {
        for (const int value : {17 - m, 100 + m, 17 - m, 110 + m, 13 - m, 120 + m}) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return bytes;
}

// These incomes need more than two bytes, so code that drops the upper half is noticed: 70001 is
// stored as 71 11 01 00 in hex.
std::vector<std::uint8_t> executable_incomes() {
    std::vector<std::uint8_t> bytes;
    for (int m = 1; m <= 6; ++m) {
        put_income(bytes, 70000 + m);
    }
    return bytes;
}

std::uint8_t executable_group_byte(int group, int position) {
    return static_cast<std::uint8_t>((3 * group + 5 * position + 1) % 256);
}

std::vector<std::uint8_t> executable_groups() {
    return groups_of(executable_group_byte);
}

// The sheet of the build tells where each block lies, so the same data can be put into any build
// that has a sheet.
std::string write_executable(const temp_dir& dir, int build, bool patched,
                             const std::string& name) {
    const auto& sheet = sheet_of(build);
    auto exe = make_executable(dir, build, name);
    patch_file(exe, sheet.mine_block, executable_mines());
    patch_file(exe, sheet.income_block, executable_incomes());
    patch_file(exe, sheet.enemy_block, executable_groups());
    const auto payload = patched ? patch_payload() : unpatch_payload();
    // Each area takes its own slice of the payload: length bytes from source_offset, written at
    // exe_offset.
    for (const auto& area : sheet.patch_areas) {
        const auto first = payload.begin() + area.source_offset;
        patch_file(exe, area.exe_offset, {first, first + area.length});
    }
    return exe;
}

// The files must be in place before the window starts, since init loads from that folder. The
// empty log at the end proves that start-up raised no message, so a test sees just those it causes
// itself.
void basic_window::SetUp() {
    write_minimal_program_files(dir);
    dir.write("tlx_mine.dat", default_mines());
    dir.write("tlx_basic.dat", default_groups());
    dir.write("tlx_patch.dat", patch_payload());
    dir.write("tlx_upatch.dat", unpatch_payload());
    window = std::make_unique<test_window>(dir.prefix());
    form().show();
    ASSERT_TRUE(form().init());
    ASSERT_EQ(ui().log(), std::vector<scripted_interaction::entry>{});
}

// Focus is set first so that leaving the field before it and entering this one happen as they do
// for a user.
void basic_window::type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    type_into(edit, text.toStdString());
}

void basic_window::type_mine(const QString& text) {
    type(page().ComboBox6->lineEdit(), text);
    QCoreApplication::processEvents();
}

void basic_window::type_town(const QString& text) {
    type(page().ComboBox7->lineEdit(), text);
}

// Fills the fields from the left; a shorter list leaves the remaining ones untouched, and a list
// may hold six values at most.
void basic_window::type_enemy_values(const std::vector<QString>& values) {
    QLineEdit* const edits[] = {page().Edit9,  page().Edit10, page().Edit11,
                                page().Edit12, page().Edit13, page().Edit14};
    for (std::size_t i = 0; i < values.size(); ++i) {
        type(edits[i], values[i]);
    }
}

// The row must be scrolled into view first, because the click goes to its place in the viewport
// and would miss a hidden row.
void basic_window::click_group(int item) {
    QListWidget* list = page().ListBox1;
    list->scrollToItem(list->item(item));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(item)).center());
    QCoreApplication::processEvents();
}

void basic_window::key_in_group_list(int key) {
    QTest::keyClick(page().ListBox1, static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
}

// The list is opened before the row's place is asked for, so that the rectangle belongs to the
// popup as laid out on the screen.
void basic_window::pick_mine_from_list(int item) {
    QComboBox* box = page().ComboBox6;
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QRect place = list->visualRect(box->model()->index(item, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QCoreApplication::processEvents();
}

// The leading :: is needed because this method's name hides the free function that does the work.
void basic_window::click_sector(int index) {
    ::click_sector(form(), index);
}

void basic_window::click_box() {
    QTest::keyClick(page().CheckBox1, Qt::Key_Space);
}

void basic_window::click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

std::vector<std::string> basic_window::enemy_texts() {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : {page().Edit9, page().Edit10, page().Edit11, page().Edit12,
                                  page().Edit13, page().Edit14}) {
        texts.push_back(from_qt(edit->text()));
    }
    return texts;
}

std::vector<std::string> basic_window::mine_texts() {
    return {from_qt(page().Edit8->text()), from_qt(page().ComboBox7->currentText()),
            from_qt(page().Edit7->text())};
}

// Takes the text from the program's own table, so a test names a code and need not repeat the
// wording.
std::string basic_window::input_message(unsigned code) {
    return input_message_text(code);
}

std::string basic_window::file_message(unsigned code) {
    return file_message_text(code);
}
