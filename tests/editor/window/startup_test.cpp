/*
 * Starts the editor window on a temporary program folder and checks what init() leaves behind: its
 * return value, the messages shown, the started flag and the state of the controls. The folder is
 * arranged first, then the window is built with its prefix, then init() runs.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <filesystem>

#include "lib/text/messages.h"
#include "support/program_files.h"
#include "support/test_window.h"
#include "support/working_folder.h"

namespace {

// Two files are gone, with codes 1 and 6; the one message is that of the higher code.
TEST(start_up, a_missing_data_file_shows_one_message_and_ends) {
    temp_dir dir;
    write_minimal_program_files(dir);
    std::filesystem::remove(dir.path("tlx_basic.dat"));
    std::filesystem::remove(dir.path("tlx_map.bmp"));
    test_window window(dir.prefix());
    EXPECT_FALSE(window.form->init());
    EXPECT_EQ(window.ui->messages(), std::vector<std::string>{startup_message_text(6)});
    EXPECT_FALSE(window.form->started());
}

TEST(start_up, finds_the_files_beside_the_program_from_any_working_folder) {
    temp_dir program;
    temp_dir elsewhere;
    write_minimal_program_files(program);
    test_window window(program.prefix());
    bool started = false;
    {
        // Only init() runs in the empty folder; its result is kept outside the block.
        const working_folder_change in(elsewhere.dir());
        started = window.form->init();
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(window.form->document().context().program_dir, program.prefix());
    EXPECT_TRUE(window.form->started());
}

TEST(start_up, lists_the_39_sector_type_names_in_every_type_and_way_box) {
    temp_dir dir;
    write_minimal_program_files(dir);
    test_window window(dir.prefix());
    ASSERT_TRUE(window.form->init());
    for (const sector_field_control& field : sector_fields(window.form->sector_page)) {
        if (field.box == nullptr) {
            continue;
        }
        SCOPED_TRACE(field.box->objectName().toStdString());
        // Ends the test before the item texts are read when the count is off; 38 is the last index
        // of 39.
        ASSERT_EQ(field.box->count(), 39);
        EXPECT_EQ(field.box->itemText(0), "Urban");
        EXPECT_EQ(field.box->itemText(12), "Foreign Country");
        EXPECT_EQ(field.box->itemText(38), "Shelter");
    }
}

TEST(start_up, enables_last_session_exactly_when_the_session_file_exists) {
    for (const bool with_session : {false, true}) {
        temp_dir dir;
        write_minimal_program_files(dir);
        if (with_session) {
            // The text need not be a valid session: the file's presence alone enables the button.
            dir.write_text("hmktlx.ini", "whatever it holds");
        }
        test_window window(dir.prefix());
        ASSERT_TRUE(window.form->init());
        EXPECT_EQ(window.form->Button13->isEnabled(), with_session);
    }
}

}  // namespace
