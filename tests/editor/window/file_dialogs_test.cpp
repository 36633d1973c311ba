/*
 * Drives the editor's file buttons and links against a scripted interaction, which hands out
 * answers queued beforehand and records each dialog, message and link. A test queues its answer,
 * clicks, and then reads the latest dialog or the log, so the answer has to be queued before the
 * click that uses it. The last test differs: it runs a real Qt dialog and inspects it from a
 * timer.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "editor/exe/basic_page.h"
#include "editor/map/map_commands.h"
#include "editor/state/information_text.h"
#include "editor/window/qt_interaction.h"
#include "lib/text/messages.h"
#include "support/active_window.h"

namespace {

class file_dialogs : public active_window {
  protected:
    void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Valid only after at least one dialog has run, since back() needs a list that is not empty.
    const file_dialog& last_dialog() { return ui().dialogs().back(); }
    // A folder of its own beside the program's, holding a valid map data file.
    std::string other_folder(const std::string& name) {
        // The returned path ends in a slash, as dir.prefix() does, so both can be compared
        // directly with a dialog's folder.
        std::filesystem::create_directory(dir.path(name));
        write_file(dir.path(name) + "/map.bin", std::vector<std::uint8_t>(2304, 0));
        return dir.path(name) + "/";
    }
};

TEST_F(file_dialogs, each_opens_where_its_kind_of_file_was_last_used) {
    const std::string maps = other_folder("maps");
    const std::string games = other_folder("games");

    ui().answer_open(maps + "map.bin");
    click(form().Button5);  // "Open" map data: the program's folder at first
    EXPECT_EQ(last_dialog().folder, dir.prefix());
    ASSERT_EQ(form().document().file(data_side::additional), maps + "map.bin");
    ui().answer_save("");
    click(form().Button8);  // "Save As" of the same kind starts beside the file opened
    EXPECT_EQ(last_dialog().folder, maps);

    // A choice that could not be opened still counts as the last used of its kind.
    ui().answer_open(games + "hmk.exe");
    // The games folder holds only map.bin, so this open fails and reports message 7.
    click(form().Button1);
    ASSERT_EQ(ui().messages().back(), input_message_text(7));
    ui().answer_open("");
    click(form().Button1);
    EXPECT_EQ(last_dialog().folder, games);

    // By now map data points to maps and executables to games, so finding the program's folder
    // here shows that neither affects pictures.
    ui().answer_open("");
    click(form().Button10);  // pictures keep their own folder
    EXPECT_EQ(last_dialog().folder, dir.prefix());

    // A file put in use without a dialog (the session, the command line) is newer still.
    form().OpenDialog1.file_name = games + "map.bin";
    // No answer is queued because no dialog runs. Map data last pointed to maps, so the games
    // folder found below can only come from this call.
    form().run([this] { open_additional(form().parts(), started_by::hand_over); });
    ASSERT_EQ(form().document().file(data_side::additional), games + "map.bin");
    ui().answer_open("");
    click(form().Button5);
    EXPECT_EQ(last_dialog().folder, games);
    EXPECT_FALSE(ui().answers_left());
}

TEST_F(file_dialogs, titles_say_what_each_opens_or_saves) {
    ASSERT_TRUE(check_basic_page(form().basic));
    const struct {
        QPushButton* button;
        bool save;
        const char* names;
    } cases[] = {
        {form().Button1, false, "executable"}, {form().Button4, true, "executable"},
        {form().Button5, false, "map data"},   {form().Button8, true, "map data"},
        {form().Button10, false, "map image"},
    };
    std::vector<std::string> titles;
    for (const auto& c : cases) {
        c.save ? ui().answer_save("") : ui().answer_open("");
        click(c.button);
        const std::string& title = last_dialog().title;
        EXPECT_NE(title.find(c.names), std::string::npos) << title;
        // rfind with position 0 can match only at the start, so this is a test for the title's
        // first word.
        EXPECT_TRUE(title.rfind(c.save ? "Save" : "Open", 0) == 0 || title.rfind("Load", 0) == 0)
            << title;
        titles.push_back(title);
    }
    // std::unique drops only neighbouring duplicates, hence the sort. Two equal titles would make
    // it return an iterator before the end.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end()) << "five different titles";
}

TEST_F(file_dialogs, a_link_nothing_opens_is_reported_with_its_address) {
    form().document().context().program_dir = dir.prefix();
    // With the desktop refusing, each click logs two entries, the attempt and then the error:
    // three clicks give six, and link 1 owns entries 2 and 3.
    ui().refuse_desktop();
    QTest::mouseClick(form().Label13, Qt::LeftButton);
    QTest::mouseClick(form().Label15, Qt::LeftButton);
    QTest::mouseClick(form().Button12, Qt::LeftButton);
    using kind = scripted_interaction::kind;
    const auto& log = ui().log();
    ASSERT_EQ(log.size(), 6u);
    const std::string addresses[] = {author_mail, homepage_address, dir.prefix() + "readme.htm"};
    for (std::size_t link = 0; link < 3; ++link) {
        EXPECT_EQ(log[2 * link].what, kind::desktop);
        EXPECT_EQ(log[2 * link + 1].what, kind::error);
        const std::string& text = log[2 * link + 1].text;
        // The address is what follows the first carriage return. Without one, find gives npos,
        // npos + 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(text.substr(text.find('\r') + 1), addresses[link]) << text;
    }
}

TEST(qt_file_dialog, shows_the_title_and_folder_and_offers_every_file) {
    temp_dir dir;
    qt_interaction boxes;
    file_dialog dialog{"", "Map Image (*.PCX)|*.PCX", "Load a map image", dir.prefix()};
    QString title;
    QString folder;
    QStringList filters;
    // Queued before the dialog opens, because run_open_dialog blocks; the timer then fires inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        title = chooser->windowTitle();
        folder = chooser->directory().absolutePath() + "/";
        filters = chooser->nameFilters();
        // Ends the modal loop so that run_open_dialog can return. The values are copied out first,
        // while the chooser still exists.
        chooser->reject();
    });
    boxes.run_open_dialog(dialog);
    EXPECT_EQ(title, "Load a map image");
    EXPECT_EQ(folder.toStdString(), dir.prefix());
    EXPECT_EQ(filters, (QStringList{"Map Image (*.PCX *.pcx)", "All files (*)"}));
    EXPECT_EQ(dialog.file_name, "");
}

}  // namespace
