/*
 * Drives the basic page's window through its buttons, edits and scripted dialogs, then checks what
 * the user was told, what the document holds and which bytes reached the executable on disk. The
 * fixture adds open and save-as helpers to basic_window; an answer has to be queued before the
 * click, because the dialog is answered while the click is handled. The log is cleared just before
 * the checked action, so a comparison with the whole log also proves that no further dialog or
 * message appeared. Executables and payloads lie in the fixture's temporary directory, where tests
 * remove, shorten or replace them to provoke refusals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "editor/exe/basic_commands.h"
#include "editor/form/qt_text.h"
#include "support/basic_window.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using kind = scripted_interaction::kind;
using entry = scripted_interaction::entry;

// Open and Save As are both expected to pass this same filter; a dialog's log entry carries the
// filter as its text.
const char* const executable_filter = "Harrowmark executable (*.EXE)|*.EXE";
// Indexed by build - 1, and the build numbers don't follow the version numbers: build 3 is
// build_labels[2], "HMK v.1.02 DE".
const char* const build_labels[] = {"HMK v.1.07 US", "HMK v.1.06 US", "HMK v.1.02 DE",
                                    "HMK v.1.05 DE", "HMK german beta version"};

std::string loaded(const std::string& path) {
    return "Basic settings loaded from " + path;
}
std::string saved(const std::string& path) {
    // Expected after Save as well as Save As; the path is that of the executable written, not of
    // the one opened first.
    return "Basic data saved to " + path;
}
std::string map_data_saved(const std::string& path) {
    return "Additional data saved to " + path;
}

// Positions 4 to 9 of a group's bytes are the six values with an edit on the page, in the same
// order, so the result can be compared with enemy_texts() directly.
std::vector<std::string> executable_values_of(int group) {
    std::vector<std::string> texts;
    for (int position = 4; position <= 9; ++position) {
        texts.push_back(std::to_string(executable_group_byte(group, position)));
    }
    return texts;
}

// An area has one length but two offsets: source_offset counts in the payload, exe_offset in the
// executable. There is no bounds check, so the payload has to reach at least source_offset +
// length.
std::vector<std::uint8_t> payload_range(const std::vector<std::uint8_t>& payload,
                                        const build_sheet::area& area) {
    const auto first = payload.begin() + area.source_offset;
    return {first, first + area.length};
}

struct basic_commands_window : basic_window {
    // An empty path stands for a cancelled dialog, here and in save_as.
    void open(const std::string& path) {
        ui().answer_open(path);
        click(form().Button1);
    }
    void save_as(const std::string& path) {
        ui().answer_save(path);
        click(form().Button4);
    }
    std::string edit1() { return from_qt(form().Edit1->text()); }
    std::string edit2() { return from_qt(form().Edit2->text()); }
};

// Odd builds are written patched and even ones not, so from one round to the next the box has to
// change in both directions and can't pass by keeping its old state.
TEST_F(basic_commands_window, open_shows_the_executable_of_every_build) {
    for (int build = 1; build <= 5; ++build) {
        SCOPED_TRACE(build);
        const bool patched = build % 2 == 1;
        const auto exe = write_executable(dir, build, patched, "build" + std::to_string(build));
        // Rows count from 0 and groups from 1: for build 1 this clicks row 2, which is group 3,
        // the build + 2 expected below. The open has to keep that choice while it replaces the
        // values shown.
        click_group(build + 1);  // the group shown after the open
        type(page().Edit9, "9");
        // "x" is no valid income. An open must neither refuse because of it nor store it, since
        // the file's values replace the typing.
        type(page().Edit7, "x");
        ui().clear_log();
        open(exe);
        EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::open_dialog, executable_filter},
                                                  {kind::message, loaded(exe)}}));
        EXPECT_EQ(form().document().build(), build);
        EXPECT_EQ(form().document().file(data_side::basic), exe);
        EXPECT_EQ(edit1(), exe);
        EXPECT_EQ(edit2(), build_labels[build - 1]);
        EXPECT_EQ(page().CheckBox1->isChecked(), patched);
        EXPECT_EQ(form().document().current_mine(), 1);
        EXPECT_EQ(page().ComboBox6->currentText(), "Mine 1");
        EXPECT_EQ(mine_texts(), (std::vector<std::string>{"P16", "Yaloth", "70001"}));
        EXPECT_EQ(form().document().current_enemy_group(), build + 2);
        EXPECT_EQ(enemy_texts(), executable_values_of(build + 2));
        // The last mine and the last byte of the last group show that both tables were read to
        // their end, not just the records on the page.
        EXPECT_EQ(form().document().basic().mines[6].byte5, 126);
        EXPECT_EQ(form().document().basic().enemy_groups[27].data[19],
                  executable_group_byte(27, 19));
        EXPECT_EQ(form().OpenDialog1.filter, executable_filter);
        std::filesystem::remove(exe);
    }
}

// Build 3 is opened first, so every refusal below has a file, a build, a ticked box and a typed
// value that it could wrongly disturb.
TEST_F(basic_commands_window, open_refusals_leave_the_page_and_the_file_in_use) {
    const auto exe = write_executable(dir, 3, true);
    open(exe);
    type(page().Edit9, "42");
    const auto grown = dir.path("grown.exe");
    // The signature sits where build 1 has it and only the size is off by one byte, so the size
    // alone has to cause the refusal.
    make_sparse_file(grown, sheet_of(1).file_size + 1);
    patch_file(grown, sheet_of(1).signature_offset, release_signature_bytes());
    const auto elsewhere = dir.path("elsewhere.exe");  // build 2's signature offset, build 3's size
    // The size fits one build and the signature offset another. Detection has to find both in the
    // same build; matching them separately would accept this file.
    make_sparse_file(elsewhere, sheet_of(3).file_size);
    patch_file(elsewhere, sheet_of(2).signature_offset, release_signature_bytes());

    const struct {
        const char* what;
        std::string answer;
        std::vector<std::string> messages;
    } refusals[] = {
        {"the dialog cancelled", "", {}},
        {"a missing file", dir.path("missing.exe"), {input_message(7)}},
        {"a build one byte too long", grown, {input_message(6)}},
        {"the signature at another build's offset", elsewhere, {input_message(6)}},
        {"a folder", dir.dir(), {input_message(6)}},
    };
    // A path that doesn't exist gives message 7, while one that exists but is no known build gives
    // message 6, a folder included. A cancelled dialog gives no message at all.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        ui().clear_log();
        open(refusal.answer);
        EXPECT_EQ(ui().messages(), refusal.messages);
        EXPECT_EQ(form().document().build(), 3) << "only a load or a save changes the build";
        EXPECT_EQ(form().document().file(data_side::basic), exe);
        EXPECT_EQ(edit1(), exe);
        EXPECT_EQ(edit2(), build_labels[2]);
        EXPECT_EQ(page().Edit9->text(), "42");
        EXPECT_TRUE(page().CheckBox1->isChecked());
    }

    // Handed a path without the button, as the session and the command line do: no dialog.
    ui().clear_log();
    form().OpenDialog1.file_name = dir.path("missing.exe");
    form().run([this] { open_basic(form().parts()); });
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, input_message(7)}}));
    form().OpenDialog1.file_name.clear();
    form().run([this] { open_basic(form().parts()); });
    // The log was not cleared after the run before, so the one entry is still the message about
    // the missing file.
    EXPECT_EQ(ui().log().size(), 1u) << "an empty name opens nothing";
}

// The executable is patched and the typed values are valid, so the cleared box and the default
// texts can only come from the reset.
TEST_F(basic_commands_window, load_defaults_replaces_the_typing_and_clears_the_box) {
    const auto exe = write_executable(dir, 5, true);
    open(exe);
    ASSERT_TRUE(page().CheckBox1->isChecked());
    type(page().Edit9, "1");
    type(page().Edit8, "K7");
    ui().clear_log();
    click(form().Button2);
    EXPECT_EQ(ui().log(),
              (std::vector<entry>{{kind::message, "Basic settings reset to default."}}));
    EXPECT_EQ(mine_texts(), (std::vector<std::string>{"A1", "Pellin", "1000"}));
    EXPECT_EQ(enemy_texts()[0], std::to_string(default_group_byte(1, 4)));
    EXPECT_EQ(form().document().basic().mines[6].income, "6000");
    EXPECT_FALSE(page().CheckBox1->isChecked());
    // With the defaults loaded no executable is in use: the file name is empty and the build is
    // -1, so the values no longer belong to the file that was open.
    EXPECT_EQ(form().document().file(data_side::basic), "");
    EXPECT_EQ(form().document().build(), -1);
    EXPECT_EQ(edit1(), "No file opened...");
    EXPECT_EQ(edit2(), "No version information avaiable...");
}

TEST_F(basic_commands_window, load_defaults_that_cannot_open_its_file_changes_nothing) {
    const auto exe = write_executable(dir, 1, false);
    open(exe);
    type(page().Edit9, "1");
    std::filesystem::remove(dir.path("tlx_mine.dat"));
    // A folder under the file's name exists but can't be read as a file, which brings the open
    // error rather than a plain absence.
    std::filesystem::create_directory(dir.path("tlx_mine.dat"));
    const auto mines_before = form().document().basic().mines;
    ui().clear_log();
    click(form().Button2);
    EXPECT_EQ(ui().messages(), std::vector<std::string>{file_message(9)});
    EXPECT_EQ(form().document().context().last_error, 9);
    // The typed "1" stays on the page, the stored mines stay as they were and the executable stays
    // in use: the reset has to fail before it replaces anything.
    EXPECT_EQ(form().document().basic().mines, mines_before);
    EXPECT_EQ(page().Edit9->text(), "1");
    EXPECT_EQ(form().document().file(data_side::basic), exe);
    EXPECT_EQ(edit1(), exe);
}

// No executable was opened, so Save has no target and has to raise the save dialog; the empty
// answer cancels it.
TEST_F(basic_commands_window, save_without_a_file_asks_like_save_as_and_a_cancel_writes_nothing) {
    type(page().Edit9, "12");
    type(page().Edit7, "0042");
    ui().answer_save("");
    click(form().Button3);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_dialog, executable_filter}}));
    // Edit9 holds position 4 of the shown group, here group 1. Enemy values are stored as numbers,
    // while an income is stored as text, which is why "0042" keeps its zeros below.
    EXPECT_EQ(form().document().basic().enemy_groups[1].data[4], 12)
        << "the page is stored before the dialog";
    EXPECT_EQ(form().document().basic().mines[1].income, "0042");
    EXPECT_EQ(form().SaveDialog1.file_name, "");
    EXPECT_EQ(edit1(), "No file opened...");
}

// Save As writes into an executable that is already there, so the target must exist and be a known
// build. A missing one gives message 4, an unknown one message 5.
TEST_F(basic_commands_window, save_as_refuses_a_missing_name_and_an_unknown_build) {
    const auto unknown = dir.path("unknown.exe");
    make_sparse_file(unknown, 1000);
    const auto unknown_before = read_file(unknown);
    const auto exe = write_executable(dir, 2, false);
    open(exe);

    ui().clear_log();
    save_as(dir.path("new.exe"));
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_dialog, executable_filter},
                                              {kind::message, input_message(4)}}));
    // A refused name must not leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.exe")));
    EXPECT_EQ(form().document().build(), 2) << "a missing file is not detected";

    ui().clear_log();
    save_as(unknown);
    EXPECT_EQ(ui().messages(), std::vector<std::string>{input_message(5)});
    EXPECT_EQ(form().document().build(), 2) << "only a load or a save changes the build";
    EXPECT_EQ(edit2(), build_labels[1]);
    EXPECT_TRUE(read_file(unknown) == unknown_before);
    // Both refusals keep the opened executable as the one a later Save would write to.
    EXPECT_EQ(form().document().file(data_side::basic), exe);
    EXPECT_EQ(edit1(), exe);
    EXPECT_EQ(form().SaveDialog1.file_name, "");
}

// The values come from build 1 while the target is build 4 and patched. A save that kept the
// offsets or the patch state of the opened file would fail here.
TEST_F(basic_commands_window, save_as_onto_another_build_writes_at_its_offsets_and_save_follows) {
    const auto first = write_executable(dir, 1, false, "first.exe");
    const auto other = write_executable(dir, 4, true, "other.exe");
    const auto first_before = read_file(first);
    open(first);
    type(page().Edit9, "77");
    type(page().Edit8, "c5");
    ui().clear_log();
    save_as(other);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::save_dialog, executable_filter},
                                              {kind::message, saved(other)}}));
    EXPECT_EQ(form().document().file(data_side::basic), other);
    EXPECT_EQ(form().document().build(), 4);
    EXPECT_EQ(edit1(), other);
    EXPECT_EQ(edit2(), "HMK v.1.05 DE");
    // Only the chosen target is written; the file the values were read from stays as it was.
    EXPECT_TRUE(read_file(first) == first_before);

    const auto& sheet = sheet_of(4);
    // The typed "c5" arrives as column 5 and row 3, and 12 is the town index of Yaloth. The bytes
    // between them, 101, 111 and 121, have no edit on the page and are carried over from the
    // opened file.
    EXPECT_EQ(read_range(other, sheet.mine_block, 6),
              (std::vector<std::uint8_t>{5, 101, 3, 111, 12, 121}));
    EXPECT_EQ(read_range(other, sheet.income_block, 24), executable_incomes());
    // The block holds 27 groups of 20 bytes, 540 in all. Group 1 comes first, so index 4 is its
    // position 4, the value typed into Edit9.
    auto groups = executable_groups();
    groups[4] = 77;
    EXPECT_EQ(read_range(other, sheet.enemy_block, 540), groups);
    // The box was clear after opening the unpatched file, so the other one is unpatched now.
    for (const auto& area : sheet.patch_areas) {
        EXPECT_EQ(read_range(other, area.exe_offset, static_cast<std::size_t>(area.length)),
                  payload_range(unpatch_payload(), area));
    }

    // Edit10 is position 5 of group 1, which is why one byte at enemy_block + 5 is read back. Save
    // has to write it without a dialog, into the executable that Save As made current.
    type(page().Edit10, "66");
    ui().clear_log();
    click(form().Button3);
    EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, saved(other)}}));
    EXPECT_EQ(read_range(other, sheet.enemy_block + 5, 1), std::vector<std::uint8_t>{66});
    EXPECT_TRUE(read_file(first) == first_before);
    EXPECT_EQ(form().SaveDialog1.file_name, "");
}

// Starting from an unpatched file, the rounds patch it, take the patch out and put it in again, so
// each payload is also written over the other one's bytes.
TEST_F(basic_commands_window, the_box_chooses_the_patch_and_open_reads_it_back) {
    const auto exe = write_executable(dir, 5, false);
    open(exe);
    ASSERT_FALSE(page().CheckBox1->isChecked());
    const auto& sheet = sheet_of(5);
    for (const bool ticked : {true, false, true}) {
        SCOPED_TRACE(ticked);
        if (page().CheckBox1->isChecked() != ticked) {
            click_box();
        }
        ui().clear_log();
        click(form().Button3);
        EXPECT_EQ(ui().messages(), std::vector<std::string>{saved(exe)});
        // The areas are compared on disk with the payload that belongs to the box, independently
        // of how the next open judges the patch state.
        for (const auto& area : sheet.patch_areas) {
            EXPECT_EQ(read_range(exe, area.exe_offset, static_cast<std::size_t>(area.length)),
                      payload_range(ticked ? patch_payload() : unpatch_payload(), area));
        }
        click_box();  // the other state, which the next open must overwrite
        open(exe);
        EXPECT_EQ(page().CheckBox1->isChecked(), ticked);
    }
}

// Both Save and Save As have to check the page before anything else: the log may hold only message
// 8, with no save dialog ahead of it.
TEST_F(basic_commands_window, an_invalid_page_refuses_both_saves_without_a_dialog) {
    const auto exe = write_executable(dir, 2, false);
    open(exe);
    const auto before = read_file(exe);
    const struct {
        // Each row breaks one field: a byte above 255, an empty value, a row letter past P, a
        // negative income, an income one above 2147483647 and an unknown town.
        QLineEdit* edit;
        const char* text;
    } refusals[] = {{page().Edit9, "256"},        {page().Edit14, ""},
                    {page().Edit8, "Q1"},         {page().Edit7, "-5"},
                    {page().Edit7, "2147483648"}, {page().ComboBox7->lineEdit(), "Nowhere"}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        // The valid text is put back after each round, so the next refusal can only come from its
        // own field.
        const QString kept = refusal.edit->text();
        type(refusal.edit, refusal.text);
        // Both tables are compared, because a bad mine must not let the enemy values through
        // either, nor the other way round.
        const auto groups_before = form().document().basic().enemy_groups;
        const auto mines_before = form().document().basic().mines;
        for (QPushButton* button : {form().Button3, form().Button4}) {
            ui().clear_log();
            click(button);
            EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, input_message(8)}}));
        }
        EXPECT_EQ(form().document().basic().enemy_groups, groups_before);
        EXPECT_EQ(form().document().basic().mines, mines_before);
        type(refusal.edit, kept);
    }
    EXPECT_TRUE(read_file(exe) == before);
}

TEST_F(basic_commands_window, a_save_that_cannot_be_finished_is_reported_and_writes_nothing) {
    // A payload that cannot bring the state the box asks for is named in the general error
    // report.
    const struct {
        const char* what;
        // ticked is the state the box asks for. The executable is written in the opposite state,
        // so the save really needs the payload that arrange damages.
        int build;
        bool ticked;
        std::function<void(basic_commands_window&)> arrange;
        kind reported_as;
        std::string named;
    } failures[] = {
        {"the unpatch payload is gone", 1, false,
         [](basic_commands_window& t) { std::filesystem::remove(t.dir.path("tlx_upatch.dat")); },
         kind::report, dir.path("tlx_upatch.dat")},
        {"the patch payload ends inside the build's last range", 2, true,
         [](basic_commands_window& t) {
             auto payload = patch_payload();
             // Shortens the payload so that it still exists and opens but can't supply the whole
             // of build 2's last range. The save has to notice this before it writes the first
             // byte.
             payload.resize(9825);
             t.dir.write("tlx_patch.dat", payload);
         },
         kind::report, dir.path("tlx_patch.dat")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        const auto exe = write_executable(dir, failure.build, !failure.ticked);
        open(exe);
        const auto before = read_file(exe);
        click_box();
        ASSERT_EQ(page().CheckBox1->isChecked(), failure.ticked);
        // The damage comes after the open, so the box was set from the executable's state while
        // both payloads were whole.
        failure.arrange(*this);
        ui().clear_log();
        click(form().Button3);
        // Exactly one entry: the report may not be followed by a message that the data was saved.
        ASSERT_EQ(ui().log().size(), 1u);
        EXPECT_EQ(ui().log()[0].what, failure.reported_as);
        EXPECT_THAT(ui().log()[0].text, HasSubstr(failure.named));
        EXPECT_TRUE(read_file(exe) == before);
        // The refusal has to come before the backup is made, not only before the executable is
        // changed.
        EXPECT_FALSE(std::filesystem::exists(exe + ".bak"));
        EXPECT_EQ(form().document().file(data_side::basic), exe);
        // Both payloads are written back, since a case removes or shortens one of them and the
        // next open and save need the pair intact.
        dir.write("tlx_patch.dat", patch_payload());
        dir.write("tlx_upatch.dat", unpatch_payload());
        type(page().Edit7, "1");
        std::filesystem::remove(exe);
    }
}

// The payloads the editor ships hold no patch code. With them beside the program a save
// keeps the game's own code in every patch area and writes only the blocks, as long as the
// box asks for the state the executable is in; otherwise it writes nothing and says why.
TEST_F(basic_commands_window, with_the_shipped_payloads_only_the_blocks_are_written) {
    // The name is appended straight to HMK_PROGRAM_DIR, so that path has to end in a separator.
    // Overwriting is needed because the fixture has already put its own payloads there.
    for (const char* name : {"tlx_patch.dat", "tlx_upatch.dat"}) {
        std::filesystem::copy_file(std::string(HMK_PROGRAM_DIR) + name, dir.path(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (int build = 1; build <= 5; ++build) {
        SCOPED_TRACE(build);
        const auto& sheet = sheet_of(build);
        const auto exe = write_executable(dir, build, false);
        const auto original = read_file(exe);
        open(exe);
        ASSERT_FALSE(page().CheckBox1->isChecked());
        type(page().Edit9, "99");
        ui().clear_log();
        click(form().Button3);
        EXPECT_EQ(ui().log(), (std::vector<entry>{{kind::message, saved(exe)}}));
        // Only the enemy block is changed in the expected image. The mines and incomes were not
        // edited, so writing them back must give the bytes that were there.
        auto expected = original;
        auto groups = executable_groups();
        groups[4] = 99;
        overwrite(expected, sheet.enemy_block, groups);
        EXPECT_TRUE(read_file(exe) == expected) << "every patch area byte for byte";
        // The backup holds the executable as it was before this save.
        EXPECT_TRUE(read_file(exe + ".bak") == original);

        // The box now asks for the patch while the executable is unpatched, so the payload's code
        // would be needed and the save must refuse.
        click_box();
        ui().clear_log();
        click(form().Button3);
        ASSERT_EQ(ui().log().size(), 1u);
        EXPECT_EQ(ui().log()[0].what, kind::report);
        EXPECT_THAT(ui().log()[0].text,
                    AllOf(HasSubstr(dir.path("tlx_patch.dat") + " holds no patch code"),
                          HasSubstr("beside the editor")));
        EXPECT_TRUE(read_file(exe) == expected);
        // The refused save must not renew the backup either: it still holds the bytes from before
        // the first save, not those with 99 in them.
        EXPECT_TRUE(read_file(exe + ".bak") == original);
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST_F(basic_commands_window, save_all_saves_the_map_data_file_whatever_became_of_the_basic_save) {
    const auto map_data = dir.path("map.bin");
    ui().answer_save(map_data);
    // The first save of the map data asks for its name. From then on the file is known, so Save
    // All below can write it without a dialog.
    click(form().Button8);
    ASSERT_EQ(ui().messages(), std::vector<std::string>{map_data_saved(map_data)});
    const auto exe = write_executable(dir, 3, false);
    open(exe);

    const struct {
        const char* what;
        std::function<void(basic_commands_window&)> arrange;
        // An empty text means that the basic save ends in a report naming the patch payload rather
        // than in a message.
        std::string first_message;
    } cases[] = {
        {"both saved", [](basic_commands_window&) {}, saved(exe)},
        {"an invalid enemy value", [](basic_commands_window& t) { t.type(t.page().Edit11, "300"); },
         input_message(8)},
        {"an income the executable cannot hold",
         [](basic_commands_window& t) {
             t.type(t.page().Edit11, "3");
             t.type(t.page().Edit7, "3999999999");
         },
         input_message(8)},
        {"the patch payload gone while the box asks for the patch",
         [](basic_commands_window& t) {
             t.type(t.page().Edit7, "5");
             std::filesystem::remove(t.dir.path("tlx_patch.dat"));
             t.click_box();
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        // With the old file gone, the size check at the end can only pass if this round wrote the
        // map data anew.
        std::filesystem::remove(map_data);
        ui().clear_log();
        click(form().Button9);
        // The basic save speaks first and the map data save second, with no dialog in between,
        // whether the first one succeeded or not.
        ASSERT_EQ(ui().log().size(), 2u);
        if (c.first_message.empty()) {
            EXPECT_EQ(ui().log()[0].what, kind::report);
            EXPECT_THAT(ui().log()[0].text, HasSubstr(dir.path("tlx_patch.dat")));
        } else {
            EXPECT_EQ(ui().log()[0], (entry{kind::message, c.first_message}));
        }
        EXPECT_EQ(ui().log()[1], (entry{kind::message, map_data_saved(map_data)}));
        EXPECT_EQ(std::filesystem::file_size(map_data), 2304u);
    }
}

}  // namespace
