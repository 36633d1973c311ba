/*
 * Drives the open, load-defaults, save and save-as buttons of the map page through scripted
 * answers and checks what the user is told, what the document holds and which bytes reach the
 * disk. A test queues its dialog answer before the click, because the command asks for it while
 * the click is handled, and then reads the log of dialogs and messages. Files opened as mere
 * preparation go in through the hand-over slot, with the log cleared afterwards. Sectors count
 * from 1 to 256 and take nine bytes each, so a map data file has 2304 bytes.
 */
#include <QPushButton>
#include <filesystem>

#include "editor/map/map_commands.h"
#include "editor/state/message_boxes.h"
#include "lib/io/file_lock.h"
#include "support/sector_window.h"

namespace {

using kind = scripted_interaction::kind;
using entry = scripted_interaction::entry;
using lines = std::vector<std::string>;

// The open and the save dialog must both be given exactly this text; the log keeps it with the
// entry of the dialog.
const std::string filter = "File with additional map data (*.BIN)|*.BIN";

// Counts the direct entries of the folder, a subfolder as one, by walking to the end iterator. The
// same count before and after a save shows that no extra file was left, whatever its name.
std::size_t files_in(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// Commands start in two ways here: click() goes through the button as the user does, while
// open_handed_over() runs the open without a click.
class map_commands : public sector_window {
  protected:
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Opens a file through the hand-over slot, as the session file and the command line do.
    void open_handed_over(const std::string& path) {
        // The command takes the path from the slot, so it must be set before the run. Clearing the
        // log afterwards drops the loaded message, and a test then sees only what its own steps
        // cause.
        form().OpenDialog1.file_name = path;
        form().run([this] { open_additional(form().parts()); });
        ui().clear_log();
    }
    // The line break is a bare carriage return, and the comparison with the log is exact.
    std::string loaded_message(const std::string& path) {
        return "Additional data loaded from \r" + path;
    }
    // Everything a failed or cancelled command must leave as it was.
    struct snapshot {
        // A copy, so that the old values stay at hand while the command works on the document.
        sector_table sectors;
        int current_sector;
        // Empty while no file is in use, when the page's own field reads "No file opened..."; the
        // two are therefore kept separately.
        std::string additional_file;
        std::string edit3;
        std::vector<std::string> shown;
        // Compares member by member, so a member added above is covered without further code.
        bool operator==(const snapshot&) const = default;
    };
    snapshot take_snapshot() {
        // The values follow the order of the members. The two file names are both strings, so
        // swapping them would still compile.
        return {form().document().sectors(), form().document().current_sector(),
                form().document().file(data_side::additional), edit3(), shown()};
    }
    // A path left in the open slot would be taken as handed over by the next open that the user
    // did not start.
    void expect_dialogs_emptied() {
        EXPECT_EQ(form().OpenDialog1.file_name, "");
        EXPECT_EQ(form().SaveDialog1.file_name, "");
    }
};

TEST_F(map_commands, open_shows_sector_a1_of_the_file_and_names_it) {
    const auto path = dir.write("other.bin", chosen_map(10));
    // Sector 39 is C7, the seventh in the third row of 16, so ending on A1 shows that the open
    // moved the selection.
    click_sector(39);
    ui().answer_open(path);
    click(form().Button5);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::open_dialog, filter},
                                              {kind::message, loaded_message(path)}}));
    EXPECT_EQ(form().document().file(data_side::additional), path);
    EXPECT_EQ(edit3(), path);
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(caption(), "Sector: A1");
    EXPECT_EQ(shown(), shifted_a1);
    // The last sector shows that the file was read to its end: 3 * 256 + 10 is 778, of which a
    // byte keeps 10.
    EXPECT_EQ(form().document().sector(256).red_shirts, (3 * 256 + 10) % 256);
    expect_dialogs_emptied();
}

TEST_F(map_commands, open_on_another_page_reloads_the_controls_but_not_the_caption) {
    click_sector(39);
    click_tab(2);
    ui().clear_log();
    open_handed_over(dir.write("other.bin", chosen_map(10)));
    EXPECT_EQ(shown(), shifted_a1);
    // The controls already hold A1 of the new file, but the caption keeps the old C7 until the map
    // page comes to the front.
    EXPECT_EQ(caption(), "Sector: C7");
    EXPECT_EQ(form().Memo2->toPlainText(), "");
    click_tab(1);
    EXPECT_EQ(caption(), "Sector: A1");
}

TEST_F(map_commands, open_cancelled_or_of_a_name_that_cannot_be_read_changes_nothing) {
    // The name exists but is no file, and must give the same message 7 as a missing one.
    std::filesystem::create_directory(dir.path("folder.bin"));
    const struct {
        std::string answer;
        std::vector<entry> log;
    } cases[] = {
        {"", {{kind::open_dialog, filter}}},
        {dir.path("missing.bin"),
         {{kind::open_dialog, filter}, {kind::message, file_message_text(7)}}},
        {dir.path("folder.bin"),
         {{kind::open_dialog, filter}, {kind::message, file_message_text(7)}}},
    };
    click_sector(39);
    // An edit not yet saved, so that an open that fails only after touching the data would show in
    // the snapshot.
    type_into(page().Edit4, "42");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ui().clear_log();
        const snapshot before = take_snapshot();
        ui().answer_open(c.answer);
        click(form().Button5);
        EXPECT_EQ(ui().log(), c.log);
        EXPECT_TRUE(take_snapshot() == before);
        expect_dialogs_emptied();
    }
}

TEST_F(map_commands, open_not_started_by_the_user_opens_the_handed_over_path) {
    // Run directly rather than by a click, the command reads the slot and asks nothing.
    form().run([this] { open_additional(form().parts()); });
    EXPECT_TRUE(ui().log().empty()) << "an empty hand-over slot does nothing";

    const auto path = dir.write("other.bin", chosen_map(10));
    form().OpenDialog1.file_name = path;
    form().run([this] { open_additional(form().parts()); });
    EXPECT_EQ(ui().messages(), lines{loaded_message(path)});
    EXPECT_EQ(shown(), shifted_a1);
    EXPECT_EQ(edit3(), path);
    expect_dialogs_emptied();
}

TEST_F(map_commands, open_of_a_file_that_ends_early_is_reported_and_changes_nothing) {
    // With a file already in use, the snapshots also show whether its name survives the failure.
    open_handed_over(dir.write("first.bin", chosen_map(20)));
    click_sector(39);
    type_into(page().Edit5, "42");
    // Nothing at all, exactly one record, 111 records and one byte, and one byte short of the full
    // 2304. Ending on a whole record does not make a short file acceptable.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{9}, std::size_t{1000}, std::size_t{2303}}) {
        SCOPED_TRACE(size);
        ui().clear_log();
        auto bytes = chosen_map(10);
        bytes.resize(size);
        const auto path = dir.write("short.bin", bytes);
        const snapshot before = take_snapshot();
        ui().answer_open(path);
        click(form().Button5);
        // Fatal, since the next lines index the second entry: the dialog comes first, then the
        // report.
        ASSERT_EQ(ui().log().size(), 2u);
        EXPECT_EQ(ui().log()[1].what, kind::report);
        EXPECT_NE(ui().log()[1].text.find(path), std::string::npos);
        EXPECT_TRUE(take_snapshot() == before);
        EXPECT_EQ(caption(), "Sector: C7");
        expect_dialogs_emptied();
    }
}

TEST_F(map_commands, load_defaults_after_an_open_shows_the_defaults_and_no_file) {
    open_handed_over(dir.write("other.bin", chosen_map(10)));
    click_sector(39);
    click(form().Button6);
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::message, "Additional settings reset to default."}}));
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(shown(), defaults_a1);
    EXPECT_EQ(caption(), "Sector: A1");
    EXPECT_EQ(form().document().file(data_side::additional), "");
    EXPECT_EQ(edit3(), "No file opened...");
    // The opened file had 10 here. In the defaults the count is 3 * 256 = 768, which is 0 in a
    // byte.
    EXPECT_EQ(form().document().sector(256).red_shirts, 0);
}

TEST_F(map_commands, load_defaults_that_cannot_be_read_changes_nothing) {
    open_handed_over(dir.write("other.bin", chosen_map(10)));
    click_sector(39);
    type_into(page().Edit6, "42");
    const auto defaults = dir.path("tlx_add.dat");
    const struct {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each case carries
        // its own way of spoiling the file.
        void (*make)(const std::string&);
        bool reported;  // by the general error report, not by file message 2
    } cases[] = {
        {"missing", [](const std::string& path) { std::filesystem::remove(path); }, false},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         false},
        {"short",
         [](const std::string& path) {
             std::filesystem::remove(path);
             // 100 bytes are eleven records and one byte over, so the file can be opened but runs
             // out.
             write_file(path, std::vector<std::uint8_t>(100, 1));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a folder here; remove_all copes with a file, a folder or
        // nothing.
        std::filesystem::remove_all(defaults);
        c.make(defaults);
        ui().clear_log();
        // The two cases before the short file set this to 2. Without the reset the short file,
        // which must leave it at 0, would find the old number.
        form().document().context().last_error = 0;
        const snapshot before = take_snapshot();
        click(form().Button6);
        ASSERT_EQ(ui().log().size(), 1u);
        if (c.reported) {
            EXPECT_EQ(ui().log()[0].what, kind::report);
            EXPECT_EQ(form().document().context().last_error, 0);
        } else {
            EXPECT_EQ(ui().log()[0], (entry{kind::message, file_message_text(2)}));
            EXPECT_EQ(form().document().context().last_error, 2);
        }
        EXPECT_TRUE(take_snapshot() == before);
    }
}

TEST_F(map_commands, save_without_a_file_in_use_asks_for_a_name_and_adds_the_extension) {
    // Typed in lower case, the name still finds the list's "Road".
    type_into(page().ComboBox3, "road");
    ui().answer_save(dir.path("mymap"));
    click(form().Button7);
    const auto written = dir.path("mymap.bin");
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::save_dialog, filter},
                                  {kind::message, "Additional data saved to " + written}}));
    EXPECT_EQ(form().document().file(data_side::additional), written);
    EXPECT_EQ(edit3(), written);
    auto expected = chosen_map();
    expected[1] = 1;  // A1's way east is now "Road"; every other byte, extra included, stays
    EXPECT_EQ(read_file(written), expected);
    // The extension changes the target itself; nothing is written under the name as typed.
    EXPECT_FALSE(std::filesystem::exists(dir.path("mymap")));
    expect_dialogs_emptied();
}

TEST_F(map_commands, save_as_writes_the_name_with_bin_added_unless_it_ends_so) {
    // A name that ends in lower-case "bin" is kept even without a dot, as "mapbin" shows, while
    // "map.BIN" gets a second ending.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"plan", "plan.bin"},
        {"map.BIN", "map.BIN.bin"},
        {"mapbin", "mapbin"},
        {"x.bin", "x.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui().clear_log();
        ui().answer_save(dir.path(c.typed));
        click(form().Button8);
        EXPECT_EQ(ui().messages(), lines{"Additional data saved to " + dir.path(c.written)});
        EXPECT_EQ(read_file(dir.path(c.written)), chosen_map());
        EXPECT_EQ(edit3(), dir.path(c.written));
        expect_dialogs_emptied();
    }
}

TEST_F(map_commands, save_after_open_writes_back_to_the_same_file_without_a_dialog) {
    const auto original = chosen_map(10);
    const auto path = dir.write("map.bin", original);
    open_handed_over(path);
    type_into(page().Edit5, "99");
    // Going to another sector and back checks that the edits of both reach the file, not just
    // those of the sector shown at the save.
    click_sector(39);
    type_into(page().ComboBox1, "urban");
    click_sector(1);
    click(form().Button7);
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::message, "Additional data saved to " + path}}));
    auto expected = original;
    expected[5] = 99;          // A1's red shirts
    // 38 records of nine bytes lie before sector 39, and the type is the fifth byte of a record:
    // 38 * 9 + 4 = 346.
    expected[38 * 9 + 4] = 0;  // C7's type; every other byte, the extra bytes included, stays
    EXPECT_EQ(read_file(path), expected);
    EXPECT_EQ(form().document().current_sector(), 1);
    expect_dialogs_emptied();
}

TEST_F(map_commands, save_as_cancelled_writes_nothing_but_has_stored_the_page) {
    const std::size_t before = files_in(dir.dir());
    click_sector(39);
    type_into(page().Edit4, "42");
    ui().answer_save("");
    click(form().Button8);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_dialog, filter}}));
    EXPECT_EQ(files_in(dir.dir()), before);
    // Cancelling ends the save, not the edit: the typed count stays in the document.
    EXPECT_EQ(form().document().sector(39).yellow_shirts, 42);
    EXPECT_EQ(form().document().current_sector(), 39);
    EXPECT_EQ(form().document().file(data_side::additional), "");
    expect_dialogs_emptied();
}

TEST_F(map_commands, saves_with_an_invalid_value_show_input_message_9_and_write_nothing) {
    const auto path = dir.write("map.bin", chosen_map(10));
    type_into(page().Edit4, "256");
    // Taken after the typing, because "2" and "25" are valid counts on the way to "256" and may be
    // stored already. From here on the saves must change nothing.
    const sector_table before = form().document().sectors();
    click(form().Button7);  // no file in use: "Save" behaves as "Save As"
    click(form().Button8);
    EXPECT_EQ(ui().messages(), (lines{input_message_text(9), input_message_text(9)}));
    EXPECT_EQ(form().document().sectors(), before);

    open_handed_over(path);
    // Now a file is in use, where this button writes without a dialog, so the check has to come
    // before the file is touched.
    type_into(page().Edit4, "256");
    const sector_table typed = form().document().sectors();
    click(form().Button7);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, input_message_text(9)}}));
    EXPECT_EQ(form().document().sectors(), typed);
    EXPECT_EQ(read_file(path), chosen_map(10));
}

TEST_F(map_commands, save_over_a_file_that_is_no_map_data_asks_first) {
    const std::vector<std::uint8_t> longer(5000, 0xAB);
    const std::string question_end =
        ".\rSaving replaces it with the 2,304 bytes of the map data. Replace it?";
    const auto path = dir.write("long.bin", longer);
    // Cancelled: nothing is written and the file in use stays.
    ui().answer_save(path);
    ui().answer_confirm(false);
    click(form().Button8);
    ASSERT_EQ(ui().log().size(), 2u);
    EXPECT_EQ(ui().log()[1].what, kind::confirm);
    EXPECT_EQ(ui().log()[1].text,
              path + ": it is no map data file: it holds 5000 bytes, a map data file 2304" +
                  question_end);
    EXPECT_EQ(read_file(path), longer);
    EXPECT_EQ(form().document().file(data_side::additional), "");
    // Confirmed: exactly the map is left.
    ui().clear_log();
    ui().answer_save(path);
    ui().answer_confirm(true);
    click(form().Button8);
    EXPECT_EQ(ui().messages(), lines{"Additional data saved to " + path});
    // None of the 2696 bytes beyond the map's 2304 may remain from the longer file.
    EXPECT_EQ(read_file(path), chosen_map());
    // A map data file is replaced without a question.
    ui().clear_log();
    // The confirmed save made this the file in use and left it at 2304 bytes, so neither a name
    // nor a confirmation is needed.
    click(form().Button7);
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::message, "Additional data saved to " + path}}));
}

TEST_F(map_commands, a_save_while_another_writer_holds_the_file_writes_nothing_and_says_so) {
    const auto path = dir.write("map.bin", chosen_map(10));
    open_handed_over(path);
    type_into(page().Edit4, "42");
    {
        // Lives only to the end of the block, so it spans the click but not the reading back of
        // the file.
        const file_lock other_writer(path);  // as hmktool holds it during an import
        click(form().Button7);
    }
    ASSERT_EQ(ui().log().size(), 1u);
    EXPECT_EQ(ui().log()[0].what, kind::report);
    EXPECT_NE(ui().log()[0].text.find("Another program is writing"), std::string::npos)
        << ui().log()[0].text;
    EXPECT_EQ(read_file(path), chosen_map(10));
    // A refused save leaves the edit marked as unsaved, since the file still has the old count.
    EXPECT_TRUE(form().document().unsaved(data_side::additional));
}

TEST_F(map_commands, a_target_that_cannot_be_created_shows_file_message_8) {
    open_handed_over(dir.write("map.bin", chosen_map(10)));
    std::filesystem::create_directory(dir.path("folder.bin"));
    // One target lies in a folder that does not exist, the other is itself a folder.
    for (const auto& target : {dir.path("missing/map.bin"), dir.path("folder.bin")}) {
        SCOPED_TRACE(target);
        ui().clear_log();
        type_into(page().Edit4, "42");
        ui().answer_save(target);
        click(form().Button8);
        EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_dialog, filter},
                                                  {kind::message, file_message_text(8)}}));
        // The failed name must not become the file in use, or the next plain save would go there.
        EXPECT_EQ(form().document().file(data_side::additional), dir.path("map.bin"));
        EXPECT_EQ(edit3(), dir.path("map.bin"));
        EXPECT_EQ(form().document().sector(1).yellow_shirts, 42)
            << "the page was stored before the write";
        expect_dialogs_emptied();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("folder.bin")));
}

TEST_F(map_commands, a_save_that_fails_leaves_the_old_file_as_it_was) {
    const auto original = chosen_map(10);
    const auto path = dir.write("map.bin", original);
    open_handed_over(path);
    type_into(page().Edit4, "42");
    const std::size_t before = files_in(dir.dir());
    {
        // 1000 bytes are fewer than the 2304 of a map, so the write cannot complete. The limit
        // object lives only for the click, not for the checks below.
        const file_size_limit limit(1000);
        click(form().Button7);
    }
    ASSERT_EQ(ui().log().size(), 1u);
    EXPECT_EQ(ui().log()[0].what, kind::report);
    EXPECT_EQ(read_file(path), original);
    EXPECT_EQ(files_in(dir.dir()), before) << "no temporary file is left beside the target";
    EXPECT_EQ(form().document().file(data_side::additional), path);
    EXPECT_EQ(edit3(), path);
    expect_dialogs_emptied();
}

}  // namespace
