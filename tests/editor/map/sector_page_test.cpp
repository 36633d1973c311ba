/*
 * Drives the sector page of a running test window: it clicks sectors, types into the controls and
 * compares the page, the neighbour memo, the message log and the document's sector table. A click
 * first stores the controls into the record of the sector being shown, and when that succeeds the
 * clicked sector is displayed from the table. A control that does not parse makes the click end in
 * message 1, with the current sector kept. The last tests start the editor over a damaged defaults
 * file.
 */
#include <filesystem>

#include "editor/map/map_commands.h"
#include "editor/state/message_boxes.h"
#include "support/sector_window.h"

namespace {

using lines = std::vector<std::string>;

// The defaults fill the table without counting as an opened file, so the additional side has an
// empty path. The page has no control for extra, so it is read from the records, here at both ends
// of the table.
TEST_F(sector_window, start_up_shows_sector_a1_of_the_defaults) {
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(shown(), defaults_a1);
    EXPECT_EQ(caption(), "Sector: A1");
    EXPECT_EQ(edit3(), "No file opened...");
    EXPECT_EQ(form().document().file(data_side::additional), "");
    EXPECT_EQ(form().document().sector(1).extra, 255);
    EXPECT_EQ(form().document().sector(256).extra, 0);
    EXPECT_EQ(form().document().sector(256).sector_type, 27);
}

// Sectors are numbered from 1, sixteen to a row: C7 is 2 * 16 + 7 = 39 and P1 is 15 * 16 + 1 =
// 241. Neighbours lie at -16, +1, +16 and -1, except at the border, where A16 (16) must not get B1
// (17) as its east. The corners cover each missing side twice, and C7 has all four neighbours.
TEST_F(sector_window, describes_the_four_neighbours_at_corners_edges_and_inside) {
    const struct {
        int sector;
        const char* caption;
        lines memo;
    } cases[] = {
        {1,
         "Sector: A1",
         {"Information about the sectors, that border A1:",
          "   North: ---     Type: ---          Type of way: ---",
          "   East: A2     Type: Water          Type of way: Swamp",
          "   South: B1     Type: Coastal, road          Type of way: Tropical, road",
          "   West: ---     Type: ---          Type of way: ---"}},
        {256,
         "Sector: P16",
         {"Information about the sectors, that border P16:",
          "   North: O16     Type: River (n-s)          Type of way: Impassable",
          "   East: ---     Type: ---          Type of way: ---",
          "   South: ---     Type: ---          Type of way: ---",
          "   West: P15     Type: Desert, SAM site          Type of way: Desert, road"}},
        {16,
         "Sector: A16",
         {"Information about the sectors, that border A16:",
          "   North: ---     Type: ---          Type of way: ---",
          "   East: ---     Type: ---          Type of way: ---",
          "   South: B16     Type: Tunnel          Type of way: Rebel Hideout",
          "   West: A15     Type: Coastline          Type of way: Farm, road"}},
        {241,
         "Sector: P1",
         {"Information about the sectors, that border P1:",
          "   North: O1     Type: Creature Lair          Type of way: Rebel Hideout",
          "   East: P2     Type: Tropical          Type of way: Foreign Country",
          "   South: ---     Type: ---          Type of way: ---",
          "   West: ---     Type: ---          Type of way: ---"}},
        {39,
         "Sector: C7",
         {"Information about the sectors, that border C7:",
          "   North: B7     Type: Castren, SAM site          Type of way: Desert, SAM site",
          "   East: C8     Type: Swamp          Type of way: Forest",
          "   South: D7     Type: Mountain, road          Type of way: Farm, road",
          "   West: C6     Type: Woods          Type of way: Road"}},
    };
    const sector_table loaded = form().document().sectors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        click_sector(c.sector);
        EXPECT_EQ(form().document().current_sector(), c.sector);
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(memo2_lines(), c.memo);
    }
    // Each click also stored the page being left, so numbers turned into names and back must come
    // out the same.
    EXPECT_TRUE(ui().log().empty());
    EXPECT_EQ(form().document().sectors(), loaded)
        << "storing unchanged controls keeps every record";
}

// The way in a memo line is the neighbour's way back to the shown sector. Seen from A2, the west
// line prints A1's way east, so Road there shows that the typed value was in the table before A2
// was described.
TEST_F(sector_window, a_switch_stores_the_old_sector_before_showing_the_new_one) {
    type_into(page().ComboBox3, "road");
    click_sector(2);
    EXPECT_TRUE(ui().log().empty());
    EXPECT_EQ(form().document().current_sector(), 2);
    EXPECT_EQ(memo2_lines().at(4), "   West: A1     Type: Swamp          Type of way: Road");
    EXPECT_EQ(shown(), (lines{"Water", "Desert", "Woods", "Forest", "Swamp", "14", "6", "10"}));
    sector_record sector_a1 = form().document().sector(1);
    EXPECT_EQ(sector_a1, (sector_record{.sector_type = 6,
                                        .way_north = 2,
                                        .way_east = 1,
                                        .way_south = 4,
                                        .way_west = 5,
                                        .yellow_shirts = 7,
                                        .red_shirts = 3,
                                        .black_shirts = 5,
                                        .extra = 255}));
}

// A name matches in any case and is shown again in its listed spelling: "river (E-W)" is stored as
// 10 and returns as "River (e-w)". 0 and 255 are the two ends of the range of a count.
TEST_F(sector_window, takes_names_in_any_case_and_counts_with_leading_zeros) {
    type_into(page().ComboBox1, "urban");
    type_into(page().ComboBox2, "river (E-W)");
    type_into(page().ComboBox5, "SHELTER");
    type_into(page().Edit4, "007");
    type_into(page().Edit5, "255");
    type_into(page().Edit6, "0");
    // Clicking the sector shown stores the page and shows it again from the table.
    click_sector(1);
    EXPECT_TRUE(ui().log().empty());
    EXPECT_EQ(shown(),
              (lines{"Urban", "River (e-w)", "Desert", "Woods", "Shelter", "7", "255", "0"}));
    const sector_record& sector_a1 = form().document().sector(1);
    EXPECT_EQ(sector_a1.sector_type, 0);
    EXPECT_EQ(sector_a1.way_north, 10);
    EXPECT_EQ(sector_a1.way_west, 38);
    EXPECT_EQ(sector_a1.yellow_shirts, 7);
    EXPECT_EQ(sector_a1.red_shirts, 255);
    EXPECT_EQ(sector_a1.black_shirts, 0);
    EXPECT_EQ(sector_a1.extra, 255);
}

// Counts are digits only, up to 255, so a sign, a space or empty text is refused. Names must match
// as a whole, outer spaces included.
TEST_F(sector_window, an_invalid_value_keeps_the_sector_and_the_table) {
    const struct {
        QLineEdit* (*control)(const sector_page_controls&);
        const char* text;
    } cases[] = {
        {[](const sector_page_controls& p) { return p.Edit4; }, "256"},
        {[](const sector_page_controls& p) { return p.Edit5; }, ""},
        {[](const sector_page_controls& p) { return p.Edit6; }, "-1"},
        {[](const sector_page_controls& p) { return p.Edit4; }, "+1"},
        {[](const sector_page_controls& p) { return p.Edit5; }, " 5"},
        {[](const sector_page_controls& p) { return p.ComboBox1->lineEdit(); }, " Swamp"},
        {[](const sector_page_controls& p) { return p.ComboBox4->lineEdit(); }, "Woods "},
        {[](const sector_page_controls& p) { return p.ComboBox5->lineEdit(); }, "Nowhere"},
        {[](const sector_page_controls& p) { return p.ComboBox2->lineEdit(); }, ""},
    };
    const sector_table loaded = form().document().sectors();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        QLineEdit* control = c.control(page());
        const std::string valid = control->text().toStdString();
        type_into(control, c.text);
        // A valid text on the way (a prefix such as "25") is stored as it is typed; the
        // refused click stores nothing more.
        const sector_table typed = form().document().sectors();
        // Cleared so that the 1 expected below comes from this click and not from the case before.
        form().document().context().last_error = 0;
        click_sector(2);
        EXPECT_EQ(ui().messages(), lines{input_message_text(1)});
        EXPECT_EQ(form().document().context().last_error, 1);
        EXPECT_EQ(form().document().current_sector(), 1);
        EXPECT_EQ(form().document().sectors(), typed);
        EXPECT_EQ(control->text().toStdString(), c.text) << "the typed text stays";
        // Restores the control, since its bad text would make the next case fail too, and writes
        // the valid value over any stored prefix.
        type_into(control, valid);
        ui().clear_log();
    }
    EXPECT_EQ(shown(), defaults_a1);
    EXPECT_EQ(form().document().sectors(), loaded)
        << "the valid texts typed again are the loaded values";
}

// A record can hold a number without a name: 38 is Shelter, but 39 and 200 have none. The combo
// box shows such a value as empty text, which a store refuses, so the sector cannot be left until
// each such field gets a name.
TEST_F(sector_window, a_value_that_names_no_type_shows_empty_and_must_be_changed) {
    auto bytes = chosen_map();
    // A record takes nine bytes with the type at byte 4, so A2's type is at 9 + 4 = 13.
    bytes[4] = 200;      // A1's type
    bytes[1] = 39;       // A1's way east
    bytes[9 + 4] = 39;   // A2's type
    bytes[9 + 3] = 255;  // A2's way west, back into A1
    form().OpenDialog1.file_name = dir.write("odd.bin", bytes);
    open_additional(form().parts());
    ui().clear_log();
    EXPECT_EQ(shown(), (lines{"", "Plains", "", "Woods", "Forest", "7", "3", "5"}));
    // The way printed is the 255 of A2's way west, not the 39 of A1's own way east.
    EXPECT_EQ(memo2_lines().at(2),
              "   East: A2     Type: unknown (39)          Type of way: unknown (255)");

    click_sector(3);
    EXPECT_EQ(ui().messages(), lines{input_message_text(1)});
    EXPECT_EQ(form().document().current_sector(), 1);
    EXPECT_EQ(form().document().sector(1).sector_type, 200);

    ui().clear_log();
    type_into(page().ComboBox1, "Swamp");
    type_into(page().ComboBox3, "Desert");
    click_sector(3);
    EXPECT_TRUE(ui().log().empty());
    EXPECT_EQ(form().document().current_sector(), 3);
    EXPECT_EQ(form().document().sector(1).sector_type, 6);
    EXPECT_EQ(form().document().sector(1).way_east, 3);
}

// Start-up of a program folder whose tlx_add.dat is broken, without the fixture's start-up.
class broken_defaults : public sector_window {
  protected:
    // Only writes the files, so that a test can damage tlx_add.dat before start() reads it.
    void SetUp() override { write_program_files(dir); }
    void start() {
        window = std::make_unique<test_window>(dir.prefix());
        ASSERT_TRUE(form().init()) << "the editor still starts";
    }
    void expect_design_time_page() {
        EXPECT_EQ(shown(), (lines{"", "", "", "", "", "0", "0", "0"}));
        EXPECT_EQ(caption(), "Sector: ");
        EXPECT_EQ(form().document().sectors(), sector_table{});
        EXPECT_EQ(form().document().current_sector(), 1);
        EXPECT_EQ(form().document().file(data_side::additional), "");
        EXPECT_EQ(edit3(), "No file opened...");
    }
};

TEST_F(broken_defaults, that_cannot_be_opened_show_file_message_2) {
    // Even root, whom permission bits would not stop, cannot read a directory as a file. The file
    // has to go first, because create_directory does not replace it.
    std::filesystem::remove(dir.path("tlx_add.dat"));
    std::filesystem::create_directory(dir.path("tlx_add.dat"));
    start();
    EXPECT_EQ(ui().messages(), lines{file_message_text(2)});
    EXPECT_EQ(form().document().context().last_error, 2);
    expect_design_time_page();
}

TEST_F(broken_defaults, that_end_early_are_reported_and_load_nothing) {
    // A full table is 256 * 9 = 2304 bytes. With 2303 there are 255 complete records, and still
    // none of them may reach the table.
    for (const std::size_t size : {std::size_t{0}, std::size_t{2303}}) {
        SCOPED_TRACE(size);
        auto bytes = chosen_map();
        bytes.resize(size);
        dir.write("tlx_add.dat", bytes);
        start();
        // An early end arrives as a report, not as a numbered message. The size is asserted first
        // because the next lines index the log.
        ASSERT_EQ(ui().log().size(), 1u);
        EXPECT_EQ(ui().log()[0].what, scripted_interaction::kind::report);
        EXPECT_NE(ui().log()[0].text.find("tlx_add.dat"), std::string::npos);
        expect_design_time_page();
    }
}

}  // namespace
