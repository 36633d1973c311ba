#include <QPushButton>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "editor/map/map_commands.h"
#include "editor/session/session_commands.h"
#include "editor/state/started_by.h"
#include "lib/session/session_file.h"
#include "lib/text/messages.h"
#include "support/editor_messages.h"
#include "support/exe_fixture.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "support/test_window.h"
#include "support/working_folder.h"

namespace {

using kind = scripted_interaction::kind;
using entry = scripted_interaction::entry;

// Compared as a whole with the logged confirmation, so the line breaks count as well as the words.
const std::string last_session_warning =
    "This will load the data from the files, that you edited in your last session.\r\n"
    "If you continue all your current changes will be overwritten.\r\n"
    "Continue?";
// A map data file whose first record is all sevens, so a load shows.
std::vector<std::uint8_t> map_data() {
    // 256 records of 9 bytes make 2304; the nine sevens fill the record that the document returns
    // as sector(1).
    std::vector<std::uint8_t> bytes(2304, 0);
    std::fill_n(bytes.begin(), 9, 7);
    return bytes;
}

// A 2 × 2 picture of 256 colours.
std::vector<std::uint8_t> two_by_two_pcx() {
    pcx_layout layout;
    layout.width = 2;
    layout.height = 2;
    const std::vector<std::uint8_t> indices = {0, 1, 1, 0};
    // 256 colours of three bytes each. Byte 3 is the first component of colour 1, so the indices
    // 0, 1, 1, 0 give a picture of two different colours.
    std::vector<std::uint8_t> palette(768, 0);
    palette[3] = 255;
    return pcx_file(layout, indices, palette);
}

// Runs the code with another folder as the working folder.
template <typename Code>
void in_working_folder(const std::string& folder, Code&& code) {
    // A named object, so that it lives until the code has returned; an unnamed temporary would be
    // gone before the call.
    const working_folder_change in(folder);
    code();
}

class session_window : public ::testing::Test {
  protected:
    // Without these files init() returns false, and no test could get as far as a loaded window.
    void SetUp() override { write_minimal_program_files(program); }
    std::string session() const { return program.path("hmktlx.ini"); }
    void close(test_window& window) { window.form->close(); }

    temp_dir program;
    // The user's files lie apart from the program folder, so a session line has to carry the full
    // path to lead back to them.
    temp_dir files;
};

TEST_F(session_window, closing_after_opening_only_a_map_data_file_writes_the_four_lines) {
    const auto bin = files.write("my.bin", map_data());
    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    // The answer is queued first, because the click runs the whole command, its file dialog
    // included, before it returns.
    window.ui->answer_open(bin);
    QTest::mouseClick(window.form->Button5, Qt::LeftButton);
    ASSERT_EQ(window.form->document().file(data_side::additional), bin);
    // The load has logged its own message; with that gone, the check after the close sees only
    // what the close shows.
    window.ui->clear_log();

    close(window);
    // Sides without a file still get their line, with nothing after the equals sign.
    EXPECT_EQ(read_file(session()),
              bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=\r\n"));
    EXPECT_TRUE(window.ui->log().empty()) << "a close shows nothing";
}

TEST_F(session_window, every_close_writes_the_files_then_in_use) {
    const auto first = files.write("first.bin", map_data());
    const auto second = files.write("second.bin", map_data());
    // The second pass starts with the first pass's session file in place, so it also shows that a
    // new close replaces the older bin entry. A file opened by an option is recorded just like one
    // opened by a button.
    for (const auto& bin : {first, second}) {
        test_window window(program.prefix(), {"-bin", bin});
        ASSERT_TRUE(window.form->init());
        close(window);
        EXPECT_EQ(read_file(session()),
                  bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=\r\n"));
    }
}

TEST_F(session_window, a_failed_start_up_keeps_the_previous_session) {
    const std::string previous = "[hmktlx.ini]\r\nexe=\r\nbin=/maps/old.bin\r\npcx=\r\n";
    program.write_text("hmktlx.ini", previous);
    // One required file fewer is enough to make init() fail.
    std::filesystem::remove(program.path("tlx_add.dat"));
    test_window window(program.prefix());
    EXPECT_FALSE(window.form->init());
    // The window is closed with no files in use. If this close wrote the session, the user's
    // previous entries would be lost to a run that never started.
    close(window);
    EXPECT_EQ(read_file(session()), bytes_of(previous));
}

// A run that only looked (start-up's own choices, nothing loaded by the user) forgets nothing
// of the last session; a side the user loaded into, a file or the defaults, is written as it
// is now, and the other sides keep their entries.
TEST_F(session_window, a_side_the_user_loaded_nothing_into_keeps_its_entry) {
    const std::string previous =
        "[hmktlx.ini]\r\nexe=/games/hmk.exe\r\nbin=/maps/old.bin\r\npcx=/pictures/old.pcx\r\n";
    program.write_text("hmktlx.ini", previous);
    {
        // The inner block ends this window before the next one starts on the same session file.
        test_window window(program.prefix());
        ASSERT_TRUE(window.form->init());
        close(window);
        EXPECT_EQ(read_file(session()), bytes_of(previous)) << "a look";
    }
    const auto bin = files.write("my.bin", map_data());
    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    window.ui->answer_open(bin);
    QTest::mouseClick(window.form->Button5, Qt::LeftButton);
    // Button2 loads the defaults into the basic side. That counts as a load by the user although
    // it leaves no file name, so the exe entry becomes empty, while the untouched picture keeps
    // /pictures/old.pcx.
    QTest::mouseClick(window.form->Button2, Qt::LeftButton);
    ASSERT_EQ(window.form->document().file(data_side::additional), bin);
    close(window);
    EXPECT_EQ(read_file(session()),
              bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=/pictures/old.pcx\r\n"));
}

TEST_F(session_window, last_session_with_ok_loads_each_line_through_its_command) {
    const auto bin = files.write("my.bin", map_data());
    const auto pcx = files.write("b_map.pcx", two_by_two_pcx());
    // An empty value is still acted on: "exe=" puts the basic settings back to their defaults and
    // "pcx=" brings back the default map.
    program.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=\r\n");
    // Start with a picture so that the empty "pcx=" line visibly brings the default map back.
    test_window window(program.prefix(), {"-pcx", pcx});
    ASSERT_TRUE(window.form->init());
    ASSERT_EQ(window.form->document().context().map_file, pcx);
    // A click on a disabled button does nothing, so a failure here is told apart from one in the
    // command itself.
    ASSERT_TRUE(window.form->Button13->isEnabled());
    window.ui->clear_log();

    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    // The messages follow the order of the lines in the file. The empty "pcx=" line shows no
    // message of its own, which is why map_file is checked further down.
    EXPECT_EQ(window.ui->log(), (std::vector<entry>{
                                    {kind::confirm, last_session_warning},
                                    {kind::message, "Basic settings reset to default."},
                                    {kind::message, "Additional data loaded from \r" + bin},
                                }));
    EXPECT_EQ(window.form->document().file(data_side::additional), bin);
    // The 7 comes from the first record of the file, so the data itself has arrived and not only
    // the file's name.
    EXPECT_EQ(window.form->document().sector(1).sector_type, 7);
    EXPECT_EQ(window.form->document().file(data_side::basic), "");
    EXPECT_EQ(window.form->document().context().map_file, "");
}

// Ctrl+L is "Last Session" from the keyboard: with nothing unsaved it asks what the button
// asks, the one confirmation, and nothing more.
TEST_F(session_window, last_session_by_its_key_asks_only_the_confirmation) {
    const auto bin = files.write("my.bin", map_data());
    program.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=\r\n");
    test_window window(program.prefix());
    window.form->show();
    ASSERT_TRUE(window.form->init());
    // A key reaches the window's shortcuts only in the active window.
    window.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get()));
    window.ui->clear_log();

    window.ui->answer_confirm(true);
    // The key goes to the window itself and not to Button13, so the shortcut alone has to start
    // the command.
    QTest::keyClick(window.form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window.ui->log(), (std::vector<entry>{
                                    {kind::confirm, last_session_warning},
                                    {kind::message, "Basic settings reset to default."},
                                    {kind::message, "Additional data loaded from \r" + bin},
                                }));
    EXPECT_EQ(window.form->document().file(data_side::additional), bin);
}

TEST_F(session_window, last_session_with_cancel_reads_nothing) {
    const auto bin = files.write("my.bin", map_data());
    // With the file present and with it gone the log is the same single question: the user is
    // asked before the file is looked at, and a cancel never gets as far as a message about a
    // missing file.
    for (const bool session_present : {true, false}) {
        if (session_present) {
            program.write_text("hmktlx.ini", "exe\r\nbin=" + bin + "\r\npcx=\r\n");
        } else {
            std::filesystem::remove(session());
        }
        test_window window(program.prefix());
        ASSERT_TRUE(window.form->init());
        window.ui->clear_log();
        window.ui->answer_confirm(false);
        // Called directly, so the outcome does not depend on whether Button13 can be clicked when
        // there is no session file.
        load_last_session(window.form->parts(), started_by::user);
        EXPECT_EQ(window.ui->log(), (std::vector<entry>{{kind::confirm, last_session_warning}}))
            << "session file present: " << session_present;
        EXPECT_EQ(window.form->document().file(data_side::additional), "");
    }
}

TEST_F(session_window, last_session_without_a_readable_file_shows_file_message_10) {
    const std::string message_10 = file_message_text(10);
    // The pass without a file has to come first, as the folder made in the second pass stays in
    // place. A folder has the right name but cannot be read as a file, and is answered with the
    // same message as no file at all.
    for (const bool folder_in_its_place : {false, true}) {
        if (folder_in_its_place) {
            std::filesystem::create_directory(session());
        }
        test_window window(program.prefix());
        ASSERT_TRUE(window.form->init());
        window.ui->clear_log();
        window.ui->answer_confirm(true);
        load_last_session(window.form->parts(), started_by::user);
        EXPECT_EQ(window.ui->log(), (std::vector<entry>{{kind::confirm, last_session_warning},
                                                        {kind::message, message_10}}))
            << "a folder in its place: " << folder_in_its_place;
    }
}

// A file larger than any session file the editor writes is refused in a box of its own that
// names it and says why, before a line of it is acted on; the largest one read still loads.
TEST_F(session_window, last_session_refuses_a_file_too_large_naming_it_and_loads_nothing) {
    const auto bin = files.write("my.bin", map_data());
    program.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=" + bin + "\r\npcx=\r\n");
    // Growing the file keeps its good lines at the top and fills the rest with zero bytes, one
    // byte past the limit. The bin line could therefore still be loaded, and an empty additional
    // file afterwards proves that the size is judged before the lines are.
    std::filesystem::resize_file(session(), largest_session_file + 1);
    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    window.ui->clear_log();
    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    // The limit is 1048576 bytes and the file holds one more; the text gives both numbers, so a
    // change of largest_session_file has to be followed here.
    EXPECT_EQ(window.ui->log(),
              (std::vector<entry>{{kind::confirm, last_session_warning},
                                  {kind::error, "The session file " + session() +
                                                    " holds 1048577 bytes, more than the "
                                                    "largest one read (1048576 bytes).\r"
                                                    "Nothing was opened; the next close "
                                                    "writes it anew."}}));
    EXPECT_EQ(window.form->document().file(data_side::additional), "");

    // One byte less is exactly the limit, which is still allowed. The zero bytes after the last
    // line do not keep the bin line from loading.
    std::filesystem::resize_file(session(), largest_session_file);
    window.ui->clear_log();
    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    EXPECT_EQ(window.form->document().file(data_side::additional), bin);
}

TEST_F(session_window, an_empty_session_file_does_nothing) {
    // No lines means no commands. This differs from a file with an empty "exe=" line, which would
    // reset the basic settings and say so.
    program.write_text("hmktlx.ini", "");
    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    window.ui->clear_log();
    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    EXPECT_EQ(window.ui->log(), (std::vector<entry>{{kind::confirm, last_session_warning}}));
}

TEST_F(session_window, stale_entries_are_reported_by_their_commands_and_the_rest_still_loads) {
    const auto bin = files.write("my.bin", map_data());
    // Three entries name files that do not exist, and a second bin line names a good one. It shows
    // that a failed line does not stop those after it, that a repeated key is acted on again, and
    // that the last line needs no line end.
    program.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=" + files.path("gone.exe") +
                                         "\r\nbin=" + files.path("gone.bin") +
                                         "\r\npcx=" + files.path("gone.pcx") + "\r\nbin=" + bin);
    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    window.ui->clear_log();
    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    // Each kind of file reports its failure in its own way: an input message for the exe, a file
    // message for the map data and an error box for the picture. The order is again that of the
    // lines.
    EXPECT_EQ(window.ui->log(), (std::vector<entry>{
                                    {kind::confirm, last_session_warning},
                                    {kind::message, input_message_text(7)},
                                    {kind::message, file_message_text(7)},
                                    {kind::error, invalid_picture},
                                    {kind::message, "Additional data loaded from \r" + bin},
                                }));
    EXPECT_EQ(window.form->document().file(data_side::additional), bin);
}

TEST_F(session_window, the_command_line_is_applied_last_and_relative_to_the_program_folder) {
    temp_dir working;
    // Only the working folder holds this one: a value is never looked for there.
    working.write("only_here.bin", map_data());
    // This one lies in the program folder, so the bare name "my.bin" has to resolve to this full
    // path, which the message and the document then show.
    const auto bin = program.write("my.bin", map_data());
    const auto pcx = program.write("b_map.pcx", two_by_two_pcx());
    using args = std::vector<std::string>;
    // An option takes the next argument as its value, whatever it looks like. In "-exe -bin
    // my.bin" the exe command is given "-bin" and fails, and "my.bin", now without an option, is
    // passed over. Option names must be in small letters, so "-BIN my.bin" opens nothing and shows
    // nothing.
    const struct {
        const char* what;
        args arguments;
        std::vector<entry> log;
        std::string additional_file;
        std::string map_file;
    } cases[] = {
        {"a relative map data file",
         {"-bin", "my.bin"},
         {{kind::message, "Additional data loaded from \r" + bin}},
         bin,
         ""},
        {"a full path",
         {"-bin", bin},
         {{kind::message, "Additional data loaded from \r" + bin}},
         bin,
         ""},
        {"not from the working folder",
         {"-bin", "only_here.bin"},
         {{kind::message, file_message_text(7)}},
         "",
         ""},
        {"a picture, quietly", {"-pcx", "b_map.pcx"}, {}, "", pcx},
        {"a picture that is none", {"-pcx", "my.bin"}, {{kind::error, invalid_picture}}, "", ""},
        {"an option as the value of the one before",
         {"-exe", "-bin", "my.bin"},
         {{kind::message, input_message_text(7)}},
         "",
         ""},
        {"an unknown option skipped",
         {"-x", "-bin", "my.bin"},
         {{kind::message, "Additional data loaded from \r" + bin}},
         bin,
         ""},
        {"capitals", {"-BIN", "my.bin", "-Pcx", "b_map.pcx"}, {}, "", ""},
        {"an option without a value", {"-bin"}, {}, "", ""},
        {"a repeated option opens both in turn",
         {"-bin", "only_here.bin", "-bin", "my.bin"},
         {{kind::message, file_message_text(7)},
          {kind::message, "Additional data loaded from \r" + bin}},
         bin,
         ""},
    };
    for (const auto& c : cases) {
        // Each case gets a new window, so neither a file nor a logged message carries over from
        // the case before.
        test_window window(program.prefix(), c.arguments);
        bool started = false;
        // The options are applied inside init(), so only this call has to run in the other working
        // folder.
        in_working_folder(working.dir(), [&] { started = window.form->init(); });
        ASSERT_TRUE(started) << c.what;
        // The whole log is compared, so the cases that expect none also show that start-up's own
        // loads are silent.
        EXPECT_EQ(window.ui->log(), c.log) << c.what;
        EXPECT_EQ(window.form->document().file(data_side::additional), c.additional_file) << c.what;
        EXPECT_EQ(window.form->document().context().map_file, c.map_file) << c.what;
    }
}

TEST_F(session_window, files_from_the_command_line_come_back_with_last_session) {
    // The 1 is the build that the document reports again at the end of the test.
    const auto exe = make_executable(program, 1, "game.exe");
    const auto bin = program.write("my.bin", map_data());
    const auto pcx = program.write("b_map.pcx", two_by_two_pcx());
    {
        // The names are given relative to the program folder, while the session file below holds
        // full paths.
        test_window window(program.prefix(),
                           {"-exe", "game.exe", "-bin", "my.bin", "-pcx", "b_map.pcx"});
        ASSERT_TRUE(window.form->init());
        // Only two messages for three files: a picture named on the command line loads quietly.
        // The same picture loaded by Last Session is announced.
        EXPECT_EQ(window.ui->messages(),
                  (std::vector<std::string>{"Basic settings loaded from " + exe,
                                            "Additional data loaded from \r" + bin}));
        close(window);
    }
    EXPECT_EQ(read_file(session()), bytes_of("[hmktlx.ini]\r\nexe=" + exe + "\r\nbin=" + bin +
                                             "\r\npcx=" + pcx + "\r\n"));

    test_window window(program.prefix());
    ASSERT_TRUE(window.form->init());
    // A plain start does not reopen the session; the files come back only when the user asks for
    // them.
    ASSERT_EQ(window.form->document().file(data_side::basic), "");
    ASSERT_TRUE(window.form->Button13->isEnabled());
    window.ui->clear_log();
    window.ui->answer_confirm(true);
    QTest::mouseClick(window.form->Button13, Qt::LeftButton);
    // messages() leaves out the confirmation, so only the three loads are listed.
    EXPECT_EQ(window.ui->messages(), (std::vector<std::string>{
                                         "Basic settings loaded from " + exe,
                                         "Additional data loaded from \r" + bin,
                                         "Map image loaded from " + pcx,
                                     }));
    EXPECT_EQ(window.form->document().file(data_side::basic), exe);
    // The session file keeps just the path of the exe, so the build has to be found again from the
    // file when it is loaded.
    EXPECT_EQ(window.form->document().build(), 1);
    EXPECT_EQ(window.form->document().file(data_side::additional), bin);
    EXPECT_EQ(window.form->document().context().map_file, pcx);
}

}  // namespace
