// What the document remembers of each side's files, to tell a change another program made.
#include "editor/document/outside_change.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/document/document_fixture.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr data_side map_side = data_side::additional;

void open_file(editor_document& document, const std::string& path) {
    const auto stamp = stamp_of(path);
    load_sectors(document, sectors_of(read_file(path)), path, "Open");
    document.remember_stamp(map_side, path, stamp);
}

// Each file keeps its own stamp: an undo back to an earlier file tells whether that file
// changed while another was in use, and the file in use is what is looked at.
TEST(outside_change, is_told_for_the_file_in_use_by_what_it_held_when_loaded) {
    temp_dir dir;
    started_document start;
    editor_document& document = start.document;
    const auto a = dir.write("a.bin", chosen_map());
    const auto b = dir.write("b.bin", chosen_map(1));
    open_file(document, a);
    open_file(document, b);
    write_file(a, chosen_map(5));
    EXPECT_FALSE(outside_change(document, map_side).has_value()) << "b.bin is as it was";

    start.sectors_history().undo();
    ASSERT_EQ(document.file(map_side), a);
    const auto changed = outside_change(document, map_side);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed, stamp_of(a));

    start.sectors_history().redo();
    EXPECT_FALSE(outside_change(document, map_side).has_value());
    // A file gone holds nothing a save could lose.
    std::filesystem::remove(b);
    EXPECT_FALSE(outside_change(document, map_side).has_value());
    // The defaults are no file.
    load_sectors(document, agreeing_map(), "", "Load defaults");
    EXPECT_FALSE(document.stamp(map_side).has_value());
}

}  // namespace
