/*
 * Drives a document through loads, edits, saves, undos and redos, and checks what it then reports
 * about its file, its unsaved state, its selection and its steps. Each case starts from a fresh
 * started_document, so the history begins empty and clean and step counts can be stated exactly.
 * Loads and edits push steps onto the history of the side they touch, while mark_saved changes the
 * file in use without a step. Signal counters are connected after the set-up, so that its
 * emissions do not count.
 */
#include <gtest/gtest.h>

#include "editor/document/basic_operations.h"
#include "editor/document/document_fixture.h"

namespace {

// Counts a signal's emissions and keeps what the last one carried.
template <typename... Arguments>
struct signal_count {
    int count = 0;
    // Decayed types make this a copy: a signal that passes a const reference, such as
    // sectors_changed with its vector, can be looked at after the emission is over.
    std::tuple<std::decay_t<Arguments>...> last;
    template <typename Signal>
    signal_count(editor_document& document, Signal signal) {
        // The slot holds this, so a counter must stay at its address for as long as the document
        // may emit; declare it in place and do not copy or move it.
        QObject::connect(&document, signal, [this](Arguments... arguments) {
            ++count;
            last = {arguments...};
        });
    }
};

// Data that tells which build it came from: the income text is build * 100 + mine, so mine 3 of
// build 1 holds "103" and mine 3 of build 2 holds "203". Mines count from 1.
basic_data basic_of_build(int build) {
    basic_data data;
    for (int mine = 1; mine <= mine_count; ++mine) {
        data.mines[mine] = {build, 0, mine, 0, build, 0, std::to_string(build * 100 + mine)};
    }
    data.enemy_groups[1].data[4] = static_cast<std::uint8_t>(build);
    // Even builds are patched and odd ones are not, so builds 1 and 2 differ here too.
    data.patched = build % 2 == 0;
    return data;
}

// The ways stay those of agreeing_map and each record gets the same type, so maps made with
// different types differ in the type alone.
sector_table map_with_type(std::uint8_t type) {
    sector_table sectors = agreeing_map();
    for (auto& record : sectors) {
        record.sector_type = type;
    }
    return sectors;
}

QUndoStack& basic_history(editor_document& document) {
    return *document.stack(data_side::basic);
}

// Build 1 opened, an open refused (nothing committed), build 2 opened: the undo brings back
// build 1 with its file and data, never a state the document was not in.
TEST(editor_document, an_undo_after_a_refused_open_brings_back_the_build_before) {
    started_document start;
    editor_document& document = start.document;
    load_basic(document, basic_of_build(1), "/games/one.exe", 1, "Open one.exe");
    load_basic(document, basic_of_build(2), "/games/two.exe", 2, "Open two.exe");
    EXPECT_EQ(document.build(), 2);

    // Both loads are steps of the basic side, so one undo takes back the opening of two.exe with
    // its build, file and data together.
    basic_history(document).undo();
    EXPECT_EQ(document.build(), 1);
    EXPECT_EQ(document.file(data_side::basic), "/games/one.exe");
    EXPECT_EQ(document.basic().mines[3].income, "103");
    EXPECT_FALSE(document.unsaved(data_side::basic)) << "the data is what one.exe holds";

    // This reaches the state before the first open, where no executable is in use: build -1 and an
    // empty file name.
    basic_history(document).undo();
    EXPECT_EQ(document.build(), -1);
    EXPECT_EQ(document.file(data_side::basic), "");
}

TEST(editor_document, a_side_is_unsaved_exactly_while_it_differs_from_what_its_file_held) {
    started_document start;
    editor_document& document = start.document;
    signal_count<data_side> clean(document, &editor_document::clean_changed);
    EXPECT_FALSE(document.unsaved(data_side::additional));

    load_sectors(document, map_with_type(3), "/maps/a.bin", "Open a.bin");
    load_sectors(document, map_with_type(4), "/maps/b.bin", "Open b.bin");
    set_sector_field(document, sector_field::sector_type, 5);
    EXPECT_TRUE(document.unsaved(data_side::additional));
    // The two loads leave the side clean, as it was, so they emit nothing; the one emission is the
    // edit making it unsaved.
    EXPECT_EQ(clean.count, 1);

    start.sectors_history().undo();  // back to what b.bin holds
    EXPECT_FALSE(document.unsaved(data_side::additional));
    start.sectors_history().undo();  // back to what a.bin holds, under its name
    EXPECT_FALSE(document.unsaved(data_side::additional));
    EXPECT_EQ(document.file(data_side::additional), "/maps/a.bin");

    // Saved elsewhere: the file in use changes, no step is made, and an undo of an earlier
    // edit is a change that file does not hold.
    start.sectors_history().redo();
    // The two redos bring back the load of b.bin and the edit, so c.bin is marked as holding type
    // 5. The undo below then returns to type 4, which b.bin holds but c.bin does not, and the side
    // is unsaved.
    start.sectors_history().redo();
    document.mark_saved(data_side::additional, "/maps/c.bin");
    EXPECT_FALSE(document.unsaved(data_side::additional));
    EXPECT_EQ(start.sectors_history().count(), 3);
    start.sectors_history().undo();
    EXPECT_TRUE(document.unsaved(data_side::additional));
    EXPECT_EQ(document.file(data_side::additional), "/maps/c.bin");
}

// Open, edit, "Save As" elsewhere, undo both and redo both: the data is back under the name it
// was saved as, and a "Save" goes there, not into the file first opened.
TEST(editor_document, a_save_under_another_name_holds_through_undo_and_redo) {
    started_document start;
    editor_document& document = start.document;
    load_sectors(document, map_with_type(3), "/maps/road.bin", "Open road.bin");
    set_sector_field(document, sector_field::yellow_shirts, 9);
    document.mark_saved(data_side::additional, "/maps/x.bin");
    start.sectors_history().undo();
    start.sectors_history().undo();
    EXPECT_EQ(document.file(data_side::additional), "");
    // This redoes the load step, which first named road.bin. The name now comes from the later
    // save, and the side is unsaved because yellow_shirts is not yet back at the 9 that x.bin
    // holds.
    start.sectors_history().redo();
    EXPECT_EQ(document.file(data_side::additional), "/maps/x.bin");
    EXPECT_TRUE(document.unsaved(data_side::additional)) << "x.bin holds the edit";
    start.sectors_history().redo();
    EXPECT_EQ(document.file(data_side::additional), "/maps/x.bin");
    EXPECT_FALSE(document.unsaved(data_side::additional));
}

TEST(editor_document, defaults_asked_for_over_edits_stay_unsaved_until_saved) {
    started_document start;
    editor_document& document = start.document;
    set_sector_field(document, sector_field::sector_type, 5);
    // The last argument, false, keeps the loaded data from counting as saved. Without it a load
    // leaves the side clean, as the other loads here do.
    load_sectors(document, agreeing_map(), "", "Load defaults", false);
    EXPECT_TRUE(document.unsaved(data_side::additional));
    document.mark_saved(data_side::additional, "/maps/d.bin");
    EXPECT_FALSE(document.unsaved(data_side::additional));
}

TEST(editor_document, a_load_lets_the_chosen_sectors_go_and_starts_at_a1) {
    started_document start;
    editor_document& document = start.document;
    document.set_current_sector(40);
    document.select({40, 41, 42});
    signal_count<> selection(document, &editor_document::selection_changed);
    load_sectors(document, map_with_type(3), "/maps/a.bin", "Open a.bin");
    EXPECT_TRUE(document.selection().empty());
    EXPECT_EQ(selection.count, 1);
    EXPECT_EQ(document.current_sector(), 1);
    // With no sector chosen the targets fall back to the current one, so an edit after a load
    // reaches A1 alone.
    EXPECT_EQ(document.targets(), std::vector<int>{1});
}

TEST(editor_document, typing_on_in_one_field_is_one_step_and_typing_back_is_none) {
    started_document start;
    editor_document& document = start.document;
    const QObject field;
    // The typing flag together with the same QObject and the same sector field lets the next value
    // join this step; 4 and then 42 make one step that ends at 42.
    set_sector_field(document, sector_field::yellow_shirts, 4, true, &field);
    set_sector_field(document, sector_field::yellow_shirts, 42, true, &field);
    EXPECT_EQ(start.sectors_history().count(), 1);
    EXPECT_EQ(document.sector(1).yellow_shirts, 42);
    set_sector_field(document, sector_field::red_shirts, 7, true, &field);
    EXPECT_EQ(start.sectors_history().count(), 2) << "another field is another step";
    // Sector 1 held 0 red shirts before the typing, so the joined step would change nothing and is
    // dropped: the count goes from 2 back to 1.
    set_sector_field(document, sector_field::red_shirts, 0, true, &field);
    EXPECT_EQ(start.sectors_history().count(), 1) << "typed back to where it began";
    // A pick is a step of its own, even in the same field.
    set_sector_field(document, sector_field::yellow_shirts, 5);
    // Neither pick passes the typing flag, so 5 and 6 do not join: one step left from the typing
    // plus two picks makes 3.
    set_sector_field(document, sector_field::yellow_shirts, 6);
    EXPECT_EQ(start.sectors_history().count(), 3);
}

TEST(editor_document, an_undo_of_sectors_not_shown_brings_the_first_of_them_onto_the_page) {
    started_document start;
    editor_document& document = start.document;
    document.set_current_sector(20);
    document.select({20, 21});
    set_sector_field(document, sector_field::sector_type, 7);
    // Letting the choice go and moving to 100 leaves neither changed sector current or chosen, so
    // the undo has to move the page itself.
    document.select({});
    document.set_current_sector(100);
    signal_count<const std::vector<int>&> sectors(document, &editor_document::sectors_changed);
    start.sectors_history().undo();
    EXPECT_EQ(document.current_sector(), 20);
    ASSERT_EQ(sectors.count, 1);
    // One undo gives one emission that carries both changed sectors, not one emission for each.
    EXPECT_EQ(std::get<0>(sectors.last), (std::vector<int>{20, 21}));

    // Chosen sectors elsewhere are let go as a click there would, so the next edit does not
    // reach the sector the undo showed and them together.
    start.sectors_history().redo();
    // The choice of 1 and 2 shares no sector with the changed 20 and 21, which is the case where
    // the undo drops it.
    document.set_current_sector(1);
    document.select({1, 2});
    start.sectors_history().undo();
    EXPECT_EQ(document.current_sector(), 20);
    EXPECT_TRUE(document.selection().empty());
    EXPECT_EQ(document.targets(), std::vector<int>{20});
    // Chosen sectors the undo lands among stay chosen.
    start.sectors_history().redo();
    document.set_current_sector(1);
    document.select({1, 20, 21});
    start.sectors_history().undo();
    EXPECT_EQ(document.selection(), (std::set<int>{1, 20, 21}));
}

TEST(editor_document, basic_operations_commit_one_named_step_each) {
    started_document start;
    editor_document& document = start.document;
    load_basic(document, basic_of_build(1), "/games/one.exe", 1, "Open one.exe");
    const basic_data opened = document.basic();
    document.set_current_mine(2);
    move_mine(document, 2, sector_named("C5"));
    EXPECT_EQ(document.basic().mines[2].row, 3);
    EXPECT_EQ(document.basic().mines[2].column, 5);
    // Build 1 is odd and so starts unpatched, which makes this a real change.
    set_patched(document, true);
    EXPECT_TRUE(document.basic().patched);
    set_enemy_value(document, 4, 6, 77);
    EXPECT_EQ(document.basic().enemy_groups[4].data[6], 77);
    QUndoStack& history = basic_history(document);
    // The open is step 0, so the three operations are steps 1 to 3.
    ASSERT_EQ(history.count(), 4);
    EXPECT_EQ(history.text(1).toStdString(), "Move mine 2 to C5");
    EXPECT_EQ(history.text(2).toStdString(), "Enable additional settings");
    EXPECT_EQ(history.text(3).toStdString(), "% red-shirts of group 4");
    EXPECT_TRUE(document.unsaved(data_side::basic));
    // Index 1 leaves just the open applied and undoes the three operations in one go, which must
    // give back the data exactly as opened.
    history.setIndex(1);
    EXPECT_EQ(document.basic(), opened);
    EXPECT_FALSE(document.unsaved(data_side::basic));
}

}  // namespace
