// The close handler's session file: the editor's three files in use, beside the program.
#include "editor/session/save_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/state/editor_state.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(save_session, writes_the_files_in_use_beside_the_program) {
    temp_dir dir;
    // The state is global to the test program, so it starts afresh here and no file name set by
    // another test reaches the session file.
    state = editor_state{};
    state.program_dir = dir.prefix();
    state.basic_file = "/games/hmk.exe";
    state.additional_file = "/maps/my.bin";
    state.map_file = "/pictures/b_map.pcx";
    EXPECT_EQ(session_file_path(), dir.path("hmktlx.ini"));
    save_session();
    EXPECT_EQ(read_file(dir.path("hmktlx.ini")),
              bytes_of("[hmktlx.ini]\r\nexe=/games/hmk.exe\r\nbin=/maps/my.bin\r\n"
                       "pcx=/pictures/b_map.pcx\r\n"));
}

TEST(save_session, says_nothing_when_the_file_cannot_be_created) {
    temp_dir dir;
    state = editor_state{};
    // This folder is never made, so the session file beside it cannot be created.
    state.program_dir = dir.path("missing") + "/";
    state.additional_file = "/maps/my.bin";
    EXPECT_NO_THROW(save_session());
    // A failed save has to leave the disk as it was, without making the folder in order to
    // succeed.
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing")));
}

}  // namespace
