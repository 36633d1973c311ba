// The close handler's session file: the editor's three files in use, beside the program.
#include "editor/session/save_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "support/temp_dir.h"

namespace {

TEST(save_session, writes_the_files_in_use_beside_the_program) {
    temp_dir dir;
    editor_document document;
    document.context().program_dir = dir.prefix();
    // The basic and additional files get into the document by way of its load operations, as the
    // exe and bin lines are taken from there; the map picture's name is set directly in the
    // context.
    load_basic(document, basic_data{}, "/games/hmk.exe", 2, "Open");
    load_sectors(document, sector_table{}, "/maps/my.bin", "Open");
    document.context().map_file = "/pictures/b_map.pcx";
    EXPECT_EQ(session_file_path(document), dir.path("hmktlx.ini"));
    save_session(document);
    EXPECT_EQ(read_file(dir.path("hmktlx.ini")),
              bytes_of("[hmktlx.ini]\r\nexe=/games/hmk.exe\r\nbin=/maps/my.bin\r\n"
                       "pcx=/pictures/b_map.pcx\r\n"));
}

TEST(save_session, says_nothing_when_the_file_cannot_be_created) {
    temp_dir dir;
    editor_document document;
    // The program folder does not exist, so there is a file to record but nowhere to write it.
    document.context().program_dir = dir.path("missing") + "/";
    load_sectors(document, sector_table{}, "/maps/my.bin", "Open");
    EXPECT_NO_THROW(save_session(document));
    // The save gives up quietly and does not create the folder for itself.
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing")));
}

}  // namespace
