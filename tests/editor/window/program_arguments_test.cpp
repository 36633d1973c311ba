#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/window/editor_window.h"
#include "lib/session/command_line.h"

// The program's own start, with options that Qt also knows. This program makes its one
// QApplication here, as the editor's main does.
namespace {

TEST(program_arguments, reach_the_editor_as_given_although_qt_takes_its_own) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> given = {"hmktlx", "-bin", "-reverse", "-pcx", "-style", "my.pcx"};
    std::vector<char*> argv;
    for (auto& argument : given) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(given.size());

    editor_application editor(argc, argv.data());

    ASSERT_EQ(argc, 3) << "Qt took -reverse and -style my.pcx out of argv";
    const std::vector<std::string> arguments = editor.launch().arguments;
    EXPECT_EQ(arguments, std::vector<std::string>(given.begin() + 1, given.end()));
    // The editor's rules then take "-reverse" as the map data file and "-style" as the picture.
    EXPECT_EQ(command_line_steps(arguments, "/editor/"),
              (std::vector<command_line_step>{{command_option::bin, "/editor/-reverse"},
                                              {command_option::pcx, "/editor/-style"}}));
}

}  // namespace
