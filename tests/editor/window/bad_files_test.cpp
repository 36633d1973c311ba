// Every file command fed the files a user can really pick: whatever it is given, the command
// shows its message (or the general error report), leaves the editor as it was and returns.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "editor/document/editor_document.h"
#include "editor/exe/basic_commands.h"
#include "editor/exe/basic_tables.h"
#include "editor/exe/versions.h"
#include "editor/map/map_commands.h"
#include "editor/picture/map_image.h"
#include "editor/session/session_commands.h"
#include "editor/state/started_by.h"
#include "lib/text/messages.h"
#include "support/editor_messages.h"
#include "support/exe_fixture.h"
#include "support/exe_state.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

// A value is both the parameter of a test instance and the key into a command's expected outcomes.
// The one-byte kinds are relative to the command's good contents, and no_permission holds the good
// contents unchanged, so only the access is wrong.
enum class bad {
    empty,
    one_byte_short,
    one_byte_long,
    directory,
    missing,
    fifo,
    char_device,
    no_permission,
};

const char* name_of(bad fault) {
    switch (fault) {
        case bad::empty:
            return "empty";
        case bad::one_byte_short:
            return "one_byte_short";
        case bad::one_byte_long:
            return "one_byte_long";
        case bad::directory:
            return "directory";
        case bad::missing:
            return "missing";
        case bad::fifo:
            return "fifo";
        case bad::char_device:
            return "char_device";
        case bad::no_permission:
            return "no_permission";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new kind is added without a name.
    return "?";
}

// Puts the bad kind of a file at the path; `good` is what a right file would hold.
void make_bad_file(const std::string& path, bad fault, std::vector<std::uint8_t> good) {
    // Clears whatever the path holds, including a file or a whole directory, and does nothing if
    // it is absent. A symbolic link is removed itself, not its target. The good bytes are passed
    // by value, so a caller may read them from this same path.
    std::filesystem::remove_all(path);
    switch (fault) {
        case bad::empty:
            write_file(path, {});
            break;
        case bad::one_byte_short:
            // Needs at least one good byte, since pop_back on an empty vector is undefined.
            good.pop_back();
            write_file(path, good);
            break;
        case bad::one_byte_long:
            good.push_back(0);
            write_file(path, good);
            break;
        case bad::directory:
            std::filesystem::create_directory(path);
            break;
        // The removal above has already done the work.
        case bad::missing:
            break;
        case bad::fifo:
            // A fatal assertion returns from the enclosing function only, which is why this helper
            // must return void.
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
        case bad::char_device:
            // A link stands in for a device node, which takes privileges to create. Reading
            // /dev/zero never reaches an end, so a command that reads until the end of the file
            // would not return.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case bad::no_permission:
            write_file(path, good);
            // Permissions go last, as the contents could not be written after them.
            std::filesystem::permissions(path, std::filesystem::perms::none);
            break;
    }
}

// What a command must end in.
struct outcome {
    // A message or error box is compared by its exact text. A report must only have some text, and
    // success means one message of any text, with no check that the editor is unchanged.
    enum { message, error_box, report, success } what;
    std::string text;  // the message or box text; unused for the report and success
};
outcome message(const std::string& text) {
    return {outcome::message, text};
}
outcome input_message(unsigned code) {
    return message(input_message_text(code));
}
outcome file_message(unsigned code) {
    return message(file_message_text(code));
}
const outcome general_report{outcome::report, ""};
const outcome succeeds{outcome::success, ""};
const outcome pcx_error_box{outcome::error_box, invalid_picture};

// The parts of the editor a failed command must leave alone.
struct snapshot {
    // Holds the document's data together with the texts shown in the two file fields, so a command
    // that restores the data but leaves a wrong path on screen is caught too.
    sector_table sectors;
    basic_data basic;
    std::string basic_file, additional_file, map_file;
    int build;
    int current_sector;
    std::string edit1, edit3;
    // The defaulted comparison covers all the members, so one added later is compared without
    // further code.
    bool operator==(const snapshot&) const = default;
};
snapshot take_snapshot(TForm1& form) {
    const editor_document& document = form.document();
    // The values must follow the order in which the members are declared. Several neighbours are
    // strings, so a swapped pair would still compile.
    return {document.sectors(),
            document.basic(),
            document.file(data_side::basic),
            document.file(data_side::additional),
            document.context().map_file,
            document.build(),
            document.current_sector(),
            form.Edit1->text().toStdString(),
            form.Edit3->text().toStdString()};
}

std::vector<std::uint8_t> sixteen_colour_pcx() {
    // Four planes of one bit give 2^4 = 16 colours. The 16 by 4 picture has 64 pixels, and i % 16
    // puts each index from 0 to 15 once in every row.
    pcx_layout layout;
    layout.width = 16;
    layout.height = 4;
    layout.bits = 1;
    layout.planes = 4;
    std::vector<std::uint8_t> indices(64);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>(i % 16);
    }
    return pcx_file(layout, indices);
}

// One row of the table the parameterised test walks through: the good contents are turned into the
// bad file, the command is run on it, and the result is compared with the outcome listed for that
// kind.
struct file_command {
    const char* name;
    // Where the user's file lies, relative to the program folder.
    const char* file;
    // Takes the folder because some good contents are first built as a file on disk and read back.
    std::function<std::vector<std::uint8_t>(const temp_dir&)> good;
    // Runs the command on the file at the path, answering its dialogs.
    std::function<void(TForm1&, scripted_interaction&, const std::string&)> run;
    // A kind without an entry is skipped for this command, so leaving one out removes that check
    // silently.
    std::map<bad, outcome> expected;
};

std::vector<std::uint8_t> executable_bytes(const temp_dir& dir) {
    // Built under a name that no row uses for its own file, so the helper's file and the bad file
    // do not overwrite each other.
    return read_file(make_executable(dir, 2, "good.exe"));
}

void open_with(TForm1& form, const std::string& path,
               void (*command)(const editor_parts&, started_by)) {
    // The path is set on the dialog beforehand and no answer is scripted, unlike the save rows,
    // which queue one.
    form.OpenDialog1.file_name = path;
    command(form.parts(), started_by::hand_over);
}

const std::vector<file_command>& file_commands() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<file_command> commands = {
        {"open map data",
         "user.bin",
         [](const temp_dir&) { return std::vector<std::uint8_t>(2304, 3); },
         [](TForm1& form, scripted_interaction&, const std::string& path) {
             // The length is checked from below only: with 2304 good bytes, 2303 end in the
             // general report while 2305 still load.
             open_with(form, path, open_additional);
         },
         {{bad::empty, general_report},
          {bad::one_byte_short, general_report},
          {bad::one_byte_long, succeeds},
          {bad::directory, file_message(7)},
          {bad::missing, file_message(7)},
          {bad::fifo, file_message(7)},
          {bad::char_device, file_message(7)},
          {bad::no_permission, file_message(7)}}},
        {"open executable",
         "user.exe",
         executable_bytes,
         [](TForm1& form, scripted_interaction&, const std::string& path) {
             // Here the size must match exactly, so a byte more is refused like a byte less. Only
             // a missing file gets a message of its own, 7 instead of 6.
             open_with(form, path, open_basic);
         },
         {{bad::empty, input_message(6)},
          {bad::one_byte_short, input_message(6)},
          {bad::one_byte_long, input_message(6)},
          {bad::directory, input_message(6)},
          {bad::missing, input_message(7)},
          {bad::fifo, input_message(6)},
          {bad::char_device, input_message(6)},
          {bad::no_permission, input_message(6)}}},
        {"show map picture",
         "user.pcx",
         [](const temp_dir&) { return sixteen_colour_pcx(); },
         [](TForm1& form, scripted_interaction&, const std::string& path) {
             // A trailing byte after the picture is tolerated; the other kinds all end in the same
             // error box.
             open_with(form, path, GetPCXFile);
         },
         {{bad::empty, pcx_error_box},
          {bad::one_byte_short, pcx_error_box},
          {bad::one_byte_long, succeeds},
          {bad::directory, pcx_error_box},
          {bad::missing, pcx_error_box},
          {bad::fifo, pcx_error_box},
          {bad::char_device, pcx_error_box},
          {bad::no_permission, pcx_error_box}}},
        {"last session",
         "hmktlx.ini",
         [](const temp_dir&) {
             // A session with its three entries left blank. Among the kinds listed for this row,
             // only no_permission writes these bytes to disk.
             const std::string text = "[hmktlx.ini]\r\nexe=\r\nbin=\r\npcx=\r\n";
             return std::vector<std::uint8_t>(text.begin(), text.end());
         },
         [](TForm1& form, scripted_interaction& ui, const std::string&) {
             // The answer has to be queued before the load, which asks its question while running.
             // The path argument is unused, as the session file is found by its name in the
             // program folder.
             ui.answer_confirm(true);
             load_last_session(form.parts());
         },
         {{bad::directory, file_message(10)},
          {bad::missing, file_message(10)},
          {bad::fifo, file_message(10)},
          {bad::char_device, file_message(10)},
          {bad::no_permission, file_message(10)}}},
        {"save map data as",
         "target.bin",
         [](const temp_dir&) { return std::vector<std::uint8_t>(2304, 5); },
         [](TForm1& form, scripted_interaction& ui, const std::string& path) {
             // The kinds listed are targets the save must refuse to write; absent targets and
             // ordinary files of other sizes are not tried in this row.
             ui.answer_save(path);
             save_as_additional(form.parts());
         },
         {{bad::directory, file_message(8)},
          {bad::fifo, file_message(8)},
          {bad::char_device, file_message(8)},
          {bad::no_permission, file_message(8)}}},
        {"save basic settings as",
         "target.exe",
         executable_bytes,
         [](TForm1& form, scripted_interaction& ui, const std::string& path) {
             // This save expects an executable to be there already: a missing target gives message
             // 4, and one whose size is off by a byte gives 5.
             ui.answer_save(path);
             save_as_basic(form.parts());
         },
         {{bad::empty, input_message(5)},
          {bad::one_byte_short, input_message(5)},
          {bad::one_byte_long, input_message(5)},
          {bad::directory, input_message(5)},
          {bad::missing, input_message(4)},
          {bad::fifo, input_message(5)},
          {bad::char_device, input_message(5)},
          {bad::no_permission, input_message(5)}}},
        {"load default sectors",
         "tlx_add.dat",
         [](const temp_dir&) { return std::vector<std::uint8_t>(2304, 0); },
         [](TForm1& form, scripted_interaction&, const std::string&) {
             // The command takes no path. It meets the bad file because the row's file name is the
             // one it reads from the program folder.
             open_adefaults(form.parts());
         },
         {{bad::empty, general_report},
          {bad::one_byte_short, general_report},
          {bad::one_byte_long, succeeds},
          {bad::directory, file_message(2)},
          {bad::missing, file_message(2)},
          {bad::fifo, file_message(2)},
          {bad::char_device, file_message(2)},
          {bad::no_permission, file_message(2)}}},
        {"load default groups",
         "tlx_basic.dat",
         [](const temp_dir&) { return std::vector<std::uint8_t>(540, 0); },
         [](TForm1& form, scripted_interaction&, const std::string&) {
             // This command reads two default files. Only the groups are broken here; the mines
             // get a row of their own below.
             open_bdefaults(form.parts());
         },
         {{bad::empty, general_report},
          {bad::one_byte_short, general_report},
          {bad::one_byte_long, succeeds},
          {bad::directory, file_message(9)},
          {bad::missing, file_message(9)},
          {bad::fifo, file_message(9)},
          {bad::char_device, file_message(9)},
          {bad::no_permission, file_message(9)}}},
        {"load default mines",
         "tlx_mine.dat",
         [](const temp_dir&) { return std::vector<std::uint8_t>(60, 0); },
         [](TForm1& form, scripted_interaction&, const std::string&) {
             // The same command with its other file broken. The unchanged snapshot then shows that
             // good groups are not kept when the mines fail to load.
             open_bdefaults(form.parts());
         },
         {{bad::empty, general_report},
          {bad::one_byte_short, general_report},
          {bad::one_byte_long, succeeds},
          {bad::directory, file_message(9)},
          {bad::missing, file_message(9)},
          {bad::fifo, file_message(9)},
          {bad::char_device, file_message(9)},
          {bad::no_permission, file_message(9)}}},
    };
    return commands;
}

class bad_files : public ::testing::TestWithParam<bad> {
  protected:
    void SetUp() override {
        // A command that blocks on a FIFO or a device would hang the run: end it instead.
        alarm(60);
        if (GetParam() == bad::no_permission && running_as_root()) {
            GTEST_SKIP() << "root reads and writes files without permission";
        }
    }
    // Cancels the pending alarm, which would otherwise end the process during a later test. It
    // also runs when SetUp has skipped the test.
    void TearDown() override { alarm(0); }
};

TEST_P(bad_files, each_command_reports_and_leaves_the_editor_as_it_was) {
    const bad fault = GetParam();
    for (const file_command& command : file_commands()) {
        const auto expected = command.expected.find(fault);
        if (expected == command.expected.end()) {
            continue;
        }
        SCOPED_TRACE(std::string(command.name) + " given a file " + name_of(fault));
        // Each command gets a new folder and window, so what one leaves behind cannot affect the
        // next.
        temp_dir dir;
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        test_window window(dir.prefix());
        ASSERT_TRUE(window.form->init());
        // Drops whatever was logged while starting, so the log counts below cover the command
        // alone.
        window.ui->clear_log();
        const std::string path = dir.path(command.file);
        // The file is spoiled only after the window has started. Start-up thus reads the default
        // files as the fixture wrote them, and only the command meets the bad one.
        make_bad_file(path, fault, command.good(dir));
        const snapshot before = take_snapshot(*window.form);

        window.form->run([&] { command.run(*window.form, *window.ui, path); });

        const outcome& wanted = expected->second;
        // A copy, so the filtering below leaves the interaction's own log as it is.
        auto log = window.ui->log();
        // The question and the dialogs that lead to the file are not the outcome.
        std::erase_if(log, [](const scripted_interaction::entry& logged) {
            using shown = scripted_interaction::kind;
            return logged.what == shown::confirm || logged.what == shown::open_dialog ||
                   logged.what == shown::save_dialog;
        });
        // An answer still queued means the command returned before asking the question or opening
        // the dialog it was meant for.
        EXPECT_FALSE(window.ui->answers_left());
        if (wanted.what == outcome::success) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log.front().what, scripted_interaction::kind::message);
            // A command that succeeds is meant to change the editor, so the snapshot comparison is
            // passed over.
            continue;
        }
        // Must be fatal, since front() below is undefined on an empty log. The failure text guards
        // against the same case.
        ASSERT_EQ(log.size(), 1u) << (log.empty() ? "nothing shown" : log.front().text);
        switch (wanted.what) {
            case outcome::message:
                EXPECT_EQ(log.front(), (scripted_interaction::entry{
                                           scripted_interaction::kind::message, wanted.text}));
                break;
            case outcome::error_box:
                EXPECT_EQ(log.front(), (scripted_interaction::entry{
                                           scripted_interaction::kind::error, wanted.text}));
                break;
            // Only the general report is left here, as success has already moved on to the next
            // command.
            default:
                EXPECT_EQ(log.front().what, scripted_interaction::kind::report);
                EXPECT_FALSE(log.front().text.empty());
                break;
        }
        EXPECT_TRUE(take_snapshot(*window.form) == before);
        if (fault == bad::directory || fault == bad::fifo || fault == bad::char_device) {
            // Examines the entry itself without following a link. A save that writes a new file
            // and renames it over the target would leave a regular file here.
            const auto status = std::filesystem::symlink_status(path);
            EXPECT_FALSE(std::filesystem::is_regular_file(status)) << "a save replaced it";
        }
    }
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. A new kind has to be listed here as well, or no test runs for it.
INSTANTIATE_TEST_SUITE_P(files_a_user_can_pick, bad_files,
                         ::testing::Values(bad::empty, bad::one_byte_short, bad::one_byte_long,
                                           bad::directory, bad::missing, bad::fifo,
                                           bad::char_device, bad::no_permission),
                         [](const auto& test) { return std::string(name_of(test.param)); });

// The executable is swapped for another file after its build was recognised and before its
// blocks are read: the read fails cleanly and gives nothing to load.
TEST(replaced_executable, fails_cleanly_between_detection_and_reading) {
    // This test has no fixture to set the time limit, so it sets its own; the 60 seconds cover all
    // four replacements together.
    alarm(60);
    for (const bad replacement : {bad::one_byte_short, bad::directory, bad::fifo, bad::missing}) {
        SCOPED_TRACE(name_of(replacement));
        temp_dir dir;
        editor_document document;
        start_document(document, dir);
        const std::string path = make_executable(dir, 4);
        // The build is found while the file is still good and handed to the read after the swap,
        // so the read works from an answer that no longer fits the file.
        const int build = detect_version(path);
        ASSERT_EQ(build, 4);
        // The argument is read before the function removes the path, so the short replacement is
        // the real executable less its last byte.
        make_bad_file(path, replacement, read_file(path));
        std::optional<basic_data> read;
        bool raised = false;
        try {
            read = read_basic(path, build);
        } catch (const std::exception&) {
            raised = true;
        }
        // Either way of failing is accepted, an exception or an empty result. What must not happen
        // is that data comes back.
        EXPECT_TRUE(raised || !read.has_value());
    }
    alarm(0);
}

}  // namespace
