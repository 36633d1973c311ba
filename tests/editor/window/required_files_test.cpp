/*
 * Tests the check for the program's data files and the reset of a document's file state. Each
 * check runs on temporary folders filled by write_minimal_program_files, and its result is a code:
 * 0 when nothing is missing, else the highest code among the missing files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "editor/document/editor_document.h"
#include "editor/window/startup.h"
#include "support/program_files.h"
#include "support/working_folder.h"

namespace {

struct missing_case {
    std::set<std::string> missing;
    int expected;
};

TEST(check_required_files, gives_the_highest_missing_code) {
    // The codes do not add up: without tlx_basic.dat (1) and tlx_map.bmp (6) the result is 6, not
    // 7.
    const missing_case cases[] = {
        {{}, 0},
        {{"tlx_add.dat"}, 2},
        {{"tlx_basic.dat"}, 1},
        {{"tlx_basic.dat", "tlx_map.bmp"}, 6},
        {{"tlx_mine.dat", "tlx_add.dat"}, 3},
        {{"tlx_patch.dat", "tlx_upatch.dat"}, 5},
        {{"tlx_basic.dat", "tlx_add.dat", "tlx_mine.dat", "tlx_patch.dat", "tlx_upatch.dat",
          "tlx_map.bmp"},
         6},
    };
    for (const auto& c : cases) {
        temp_dir dir;
        write_minimal_program_files(dir);
        for (const auto& name : c.missing) {
            std::filesystem::remove(dir.path(name));
        }
        EXPECT_EQ(check_required_files(dir.prefix()), c.expected) << c.missing.size() << " missing";
    }
}

TEST(check_required_files, looks_beside_the_program_not_in_the_working_folder) {
    // Left empty while the working folder holds the whole set, so 6 can only come from looking
    // under the prefix.
    temp_dir program;
    temp_dir elsewhere;
    write_minimal_program_files(elsewhere);
    const working_folder_change in(elsewhere.dir());
    EXPECT_EQ(check_required_files(program.prefix()), 6);
}

TEST(reset_file_state, forgets_the_picture_and_the_files) {
    editor_document document;
    document.context().map_file = "c";
    reset_file_state(document);
    EXPECT_EQ(document.context().map_file, "");
    EXPECT_EQ(document.file(data_side::basic), "");
    EXPECT_EQ(document.file(data_side::additional), "");
    EXPECT_EQ(document.build(), -1);
}

}  // namespace
