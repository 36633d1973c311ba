/*
 * Checks how start-up looks for the program's data files and how the editor's file state is reset.
 * Both functions work on the shared global state: check_required_files takes no argument, so
 * state.program_dir has to be set before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "editor/state/editor_state.h"
#include "editor/window/startup.h"
#include "support/program_files.h"

namespace {

struct missing_case {
    std::set<std::string> missing;
    int expected;
};

TEST(check_required_files, gives_the_highest_missing_code) {
    // With the first data file (code 1) and the map picture (code 6) both missing the answer is 6:
    // the highest code, neither the first one found nor a sum.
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
        state.program_dir = dir.prefix();
        EXPECT_EQ(check_required_files(), c.expected) << c.missing.size() << " missing";
    }
}

TEST(check_required_files, looks_beside_the_program_not_in_the_working_folder) {
    temp_dir program;
    temp_dir elsewhere;
    write_minimal_program_files(elsewhere);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.dir());
    state.program_dir = program.prefix();
    const int missing = check_required_files();
    // The working folder belongs to the whole process, so it is put back before the result is
    // judged.
    std::filesystem::current_path(here);
    // The program folder is empty, so the highest code comes back; a search in the working folder
    // would give 0.
    EXPECT_EQ(missing, 6);
}

TEST(reset_file_state, forgets_the_files_and_fills_the_builds) {
    state = editor_state{};
    state.basic_file = "a";
    state.additional_file = "b";
    state.map_file = "c";
    state.version_index = 3;
    reset_file_state();
    EXPECT_EQ(state.basic_file, "");
    EXPECT_EQ(state.additional_file, "");
    EXPECT_EQ(state.map_file, "");
    EXPECT_EQ(state.version_index, -1);
    EXPECT_EQ(state.versions[1].label, "HMK v.1.07 US");
    EXPECT_EQ(state.versions[5].file_size, 4213811);
}

}  // namespace
