/*
 * Checks how a picture gets onto Image1: at start-up, through the dialog behind Button10, by a
 * direct call of GetPCXFile, and back to the default bitmap through Button11. Each test writes
 * small picture files to a temporary folder and starts a window over it, whose scripted
 * interaction answers the dialog and logs what the user would see. The picture, the path in
 * map_file and the log are checked against each other, because a failed load must leave the first
 * two as they were. OpenDialog1.file_name carries the path into GetPCXFile and is expected to be
 * empty afterwards.
 */
#include "editor/picture/map_image.h"
#include "editor/state/started_by.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QPushButton>
#include <filesystem>

#include "editor/document/editor_document.h"
#include "editor/form/map_view.h"
#include "support/editor_messages.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "support/test_window.h"

namespace {

using kind = scripted_interaction::kind;

const std::string map_filter = "Map Image (*.PCX)|*.PCX";

// A 2 × 2 picture of four colours, one per corner.
const QColor corner_colours[4] = {QColor(200, 10, 10), QColor(10, 200, 10), QColor(10, 10, 200),
                                  QColor(220, 220, 20)};

// Builds the four corners as a PCX with one bit in each of four planes, enough for 16 colours, or
// with eight bits in one plane, enough for 256. The pixels take indices 0 to 3 row by row, so
// index 2 is the lower left corner.
std::vector<std::uint8_t> corners_pcx(bool sixteen) {
    std::vector<std::uint8_t> rgb;
    for (const auto& colour : corner_colours) {
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(colour.red()),
                               static_cast<std::uint8_t>(colour.green()),
                               static_cast<std::uint8_t>(colour.blue())});
    }
    const std::vector<std::uint8_t> indices{0, 1, 2, 3};
    if (sixteen) {
        return pcx_file({2, 2, 1, 4}, indices, rgb);
    }
    // A 256-colour palette is 256 * 3 = 768 bytes, so the 12 bytes of the four colours are filled
    // up with zeros.
    rgb.resize(768, 0);
    return pcx_file({2, 2, 8, 1}, indices, rgb);
}

// QImage::pixel gives the colour for indexed images too, and QColor ignores its alpha, so the
// result can be compared with the opaque constants.
QColor colour_at(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// The default bitmap of the minimal program files is one colour.
const QColor default_colour(40, 120, 40);

bool shows_default(const TForm1& form) {
    const QImage& picture = form.Image1->picture();
    return picture.size() == QSize(2, 2) && colour_at(picture, 1, 1) == default_colour;
}

// The size comes first so that the pixel reads stay inside the picture. The default bitmap is 2 ×
// 2 as well, so only the colours tell the two apart.
bool shows_corners(const TForm1& form) {
    const QImage& picture = form.Image1->picture();
    return picture.size() == QSize(2, 2) && colour_at(picture, 0, 0) == corner_colours[0] &&
           colour_at(picture, 1, 0) == corner_colours[1] &&
           colour_at(picture, 0, 1) == corner_colours[2] &&
           colour_at(picture, 1, 1) == corner_colours[3];
}

// A started editor in a program folder of its own, with the default bitmap shown.
struct started_editor {
    // Declared before the window and therefore destroyed after it, so the folder exists as long as
    // the editor does.
    temp_dir dir;
    std::unique_ptr<test_window> window;
    // EXPECT is used because the return inside an ASSERT is not allowed in a constructor. Clearing
    // the log leaves a test with only its own entries.
    started_editor() {
        write_minimal_program_files(dir);
        window = std::make_unique<test_window>(dir.prefix());
        EXPECT_TRUE(window->form->init());
        window->ui->clear_log();
    }
    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }
};

TEST(map_picture_start,
     shows_the_default_bitmap_without_a_message_when_the_game_picture_is_missing) {
    started_editor editor;
    EXPECT_TRUE(shows_default(editor.form()));
    EXPECT_EQ(editor.form().document().context().map_file, "");
}

// The picture is found by its fixed place below the program folder, not by a dialog, and each
// format gets a fresh folder and window.
TEST(map_picture_start, shows_the_game_picture_and_says_so) {
    for (const bool sixteen : {false, true}) {
        temp_dir dir;
        write_minimal_program_files(dir);
        std::filesystem::create_directories(dir.path("data/interface"));
        const std::string game_picture =
            dir.write("data/interface/b_map.pcx", corners_pcx(sixteen));
        test_window window(dir.prefix());
        ASSERT_TRUE(window.form->init());
        EXPECT_EQ(window.ui->messages(),
                  std::vector<std::string>{"Map image loaded from " + game_picture});
        EXPECT_EQ(window.form->document().context().map_file, game_picture);
        EXPECT_TRUE(shows_corners(*window.form));
        EXPECT_EQ(window.form->OpenDialog1.file_name, "");
    }
}

TEST(map_picture_start, a_damaged_game_picture_shows_the_error_box_and_start_up_goes_on) {
    temp_dir dir;
    write_minimal_program_files(dir);
    std::filesystem::create_directories(dir.path("data/interface"));
    auto cut = corners_pcx(false);
    // The PCX header takes 128 bytes, so two bytes of data are left and the palette at the end is
    // gone.
    cut.resize(130);
    dir.write("data/interface/b_map.pcx", cut);
    test_window window(dir.prefix());
    ASSERT_TRUE(window.form->init());
    ASSERT_FALSE(window.ui->log().empty());
    EXPECT_EQ(window.ui->log().front(),
              (scripted_interaction::entry{kind::error, invalid_picture}));
    EXPECT_EQ(window.form->document().context().map_file, "");
    EXPECT_EQ(window.form->OpenDialog1.file_name, "");
    EXPECT_TRUE(window.form->started());
}

// The bytes decide the format, not the name: a BMP called .pcx loads, and so does a PCX without an
// extension. The BMP is 3 × 2, so its size shows that it really replaced the 2 × 2 picture before
// it.
TEST(load_map, loads_what_the_user_picks_by_its_content_without_a_message) {
    started_editor editor;
    const auto bmp = solid_bmp(3, 2, 5, 6, 7);
    struct pick {
        const char* name;
        std::vector<std::uint8_t> bytes;
        QSize size;
    };
    const pick picks[] = {
        {"map256.pcx", corners_pcx(false), {2, 2}},
        {"map16.PCX", corners_pcx(true), {2, 2}},
        {"a bitmap under any name.pcx", bmp, {3, 2}},
        {"no extension", corners_pcx(true), {2, 2}},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.name);
        const std::string path = editor.dir.write(p.name, p.bytes);
        editor.ui().clear_log();
        editor.ui().answer_open(path);
        editor.form().Button10->click();
        EXPECT_EQ(editor.ui().log(),
                  (std::vector<scripted_interaction::entry>{{kind::open_dialog, map_filter}}));
        EXPECT_EQ(editor.form().document().context().map_file, path);
        EXPECT_EQ(editor.form().Image1->picture().size(), p.size);
        EXPECT_EQ(editor.form().OpenDialog1.file_name, "");
    }
    EXPECT_EQ(colour_at(editor.form().Image1->picture(), 0, 0), corner_colours[0]);
}

TEST(load_map, cancelled_changes_nothing) {
    started_editor editor;
    // A stale name must be emptied by the cancelled command, neither loaded nor left for the next
    // one.
    editor.form().OpenDialog1.file_name = "left over by another command";
    editor.ui().answer_open("");
    editor.form().Button10->click();
    EXPECT_EQ(editor.ui().log(),
              (std::vector<scripted_interaction::entry>{{kind::open_dialog, map_filter}}));
    EXPECT_TRUE(shows_default(editor.form()));
    EXPECT_EQ(editor.form().document().context().map_file, "");
    EXPECT_EQ(editor.form().OpenDialog1.file_name, "");
}

TEST(load_map, every_file_it_cannot_show_ends_in_the_error_box_and_changes_nothing) {
    started_editor editor;
    // A PCX shown first, so a failed load must keep both the picture and its path.
    const std::string shown = editor.dir.write("shown.pcx", corners_pcx(false));
    // With this starter GetPCXFile opens no dialog and takes the path from here, so it must be set
    // before the call.
    editor.form().OpenDialog1.file_name = shown;
    GetPCXFile(editor.form().parts(), started_by::command_line);
    ASSERT_TRUE(shows_corners(editor.form()));

    // The data is complete, so it is the format that gets refused: 0xCC is a run of 0xCC - 0xC0 =
    // 12 bytes, and the single row needs 3 planes * 4 bytes = 12.
    auto twenty_four_bit = pcx_header({4, 1, 8, 3, 4});
    twenty_four_bit.insert(twenty_four_bit.end(), {0xCC, 1});
    auto cut = corners_pcx(true);
    cut.resize(cut.size() - 1);
    // The header claims 32767 * 32767 pixels, over a thousand million, but 5000 bytes of 0xFF make
    // only 2500 runs of 63, which is 157,500.
    auto hostile = pcx_header({32767, 32767, 8, 1, 32767});
    hostile.insert(hostile.end(), 5000, 0xFF);
    // A plain blocking open of a pipe without a writer would wait for ever, so the loop gets past
    // this path only if the loader does not wait.
    const std::string fifo = editor.dir.path("pipe.pcx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(editor.dir.path("folder.pcx"));

    // The last path never reaches an end of file, so reading until the end would not return
    // either.
    const std::string paths[] = {
        editor.dir.write("true colour.pcx", twenty_four_bit),
        editor.dir.write("cut.pcx", cut),
        editor.dir.write("hostile.pcx", hostile),
        editor.dir.write("empty.pcx", {}),
        editor.dir.write("text.pcx", {'h', 'e', 'l', 'l', 'o'}),
        editor.dir.path("missing.pcx"),
        editor.dir.path("folder.pcx"),
        fifo,
        "/dev/zero",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        editor.ui().clear_log();
        editor.ui().answer_open(path);
        editor.form().Button10->click();
        EXPECT_EQ(editor.ui().log(),
                  (std::vector<scripted_interaction::entry>{{kind::open_dialog, map_filter},
                                                            {kind::error, invalid_picture}}));
        EXPECT_TRUE(shows_corners(editor.form()));
        EXPECT_EQ(editor.form().document().context().map_file, shown);
        EXPECT_EQ(editor.form().OpenDialog1.file_name, "");
    }
}

// A successful hand-over is announced while the command line loads silently. Both show the error
// box for a bad file, and an empty path does nothing at all: no dialog, no message, no picture.
TEST(get_pcx_file, who_started_it_chooses_dialog_and_message) {
    started_editor editor;
    const std::string good = editor.dir.write("good.pcx", corners_pcx(true));
    const std::string bad = editor.dir.path("missing.pcx");
    struct mode {
        const char* name;
        started_by by;
        std::string path;
        std::vector<scripted_interaction::entry> log;
        bool loads;
    };
    const mode modes[] = {
        {"handed over",
         started_by::hand_over,
         good,
         {{kind::message, "Map image loaded from " + good}},
         true},
        {"handed over, bad file",
         started_by::hand_over,
         bad,
         {{kind::error, invalid_picture}},
         false},
        {"command line, quiet", started_by::command_line, good, {}, true},
        {"command line, bad file",
         started_by::command_line,
         bad,
         {{kind::error, invalid_picture}},
         false},
        {"nothing handed over", started_by::hand_over, "", {}, false},
        {"command line, nothing handed over", started_by::command_line, "", {}, false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        // Brings back the default bitmap and an empty map_file, so that a picture left by the
        // previous mode cannot pass for a load.
        ASSERT_NO_FATAL_FAILURE(default_map(editor.form().parts()));
        editor.ui().clear_log();
        editor.form().OpenDialog1.file_name = m.path;
        GetPCXFile(editor.form().parts(), m.by);
        EXPECT_EQ(editor.ui().log(), m.log);
        EXPECT_EQ(shows_corners(editor.form()), m.loads);
        EXPECT_EQ(editor.form().document().context().map_file, m.loads ? good : "");
        EXPECT_EQ(editor.form().OpenDialog1.file_name, "");
    }
}

TEST(default_map_command, shows_the_default_bitmap_and_forgets_the_picture_file) {
    started_editor editor;
    editor.form().OpenDialog1.file_name = editor.dir.write("shown.pcx", corners_pcx(false));
    GetPCXFile(editor.form().parts(), started_by::command_line);
    ASSERT_TRUE(shows_corners(editor.form()));
    editor.form().Button11->click();
    EXPECT_TRUE(editor.ui().log().empty());
    EXPECT_TRUE(shows_default(editor.form()));
    EXPECT_EQ(editor.form().document().context().map_file, "");
}

// The bitmap is damaged only after start-up has used it, with a new editor for each kind of
// damage. The failure is logged as a report instead of the invalid picture box, and the picture
// shown before stays together with its path.
TEST(default_map_command, an_unreadable_default_bitmap_goes_to_the_general_error_report) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "damaged");
        started_editor editor;
        const std::string shown = editor.dir.write("shown.pcx", corners_pcx(false));
        editor.form().OpenDialog1.file_name = shown;
        GetPCXFile(editor.form().parts(), started_by::command_line);
        if (removed) {
            std::filesystem::remove(editor.dir.path("tlx_map.bmp"));
        } else {
            editor.dir.write("tlx_map.bmp", {'B', 'M', 1, 2, 3});
        }
        editor.form().Button11->click();
        ASSERT_EQ(editor.ui().log().size(), 1u);
        EXPECT_EQ(editor.ui().log().front().what, kind::report);
        EXPECT_TRUE(shows_corners(editor.form()));
        EXPECT_EQ(editor.form().document().context().map_file, shown);
    }
}

TEST(map_area, draws_the_picture_stretched_over_the_whole_control) {
    started_editor editor;
    editor.form().OpenDialog1.file_name = editor.dir.write("shown.pcx", corners_pcx(true));
    GetPCXFile(editor.form().parts(), started_by::command_line);
    const QImage drawn = editor.form().Image1->grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(473, 405));
    // Each source pixel covers a quarter of the control; well inside each quarter its colour
    // is unmixed.
    EXPECT_EQ(colour_at(drawn, 40, 40), corner_colours[0]);
    // The quarters meet at 473 / 2 = 236.5 and 405 / 2 = 202.5. The far points keep the same
    // distance of 40 from the last column and row: 472 - 40 = 432 and 404 - 40 = 364.
    EXPECT_EQ(colour_at(drawn, 432, 40), corner_colours[1]);
    EXPECT_EQ(colour_at(drawn, 40, 364), corner_colours[2]);
    EXPECT_EQ(colour_at(drawn, 432, 364), corner_colours[3]);
}

}  // namespace
