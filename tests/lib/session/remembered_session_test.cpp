// What the close keeps of the previous session file for a side the user loaded nothing into.
#include "lib/session/remembered_session.h"

#include <gtest/gtest.h>

#include "lib/io/byte_source.h"
#include "support/large_source.h"

namespace {

// The text is viewed as bytes without a copy here. It outlives the call, and the entries are
// returned by value.
session_entries entries_of(const std::string& text) {
    memory_source source(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return last_session_entries(source);
}

// Keys count in lower case only, so EXE does not replace /a.exe, while the second bin line
// replaces the first. No line of a kind gives nullopt, which differs from the empty text of a line
// without a value: files_to_remember treats the two differently.
TEST(last_session_entries, take_each_kinds_last_line_as_last_session_would) {
    const auto entries = entries_of(
        "[hmktlx.ini]\r\nexe=/a.exe\r\nbin=/first.bin\r\nEXE=/ignored.exe\r\nbin=/last.bin");
    EXPECT_EQ(entries.exe, "/a.exe");
    EXPECT_EQ(entries.bin, "/last.bin") << "the last line of a kind, ended or not";
    EXPECT_EQ(entries.pcx, std::nullopt);
    EXPECT_EQ(entries_of("exe\r\npcx=\r\n").exe, "") << "a key without = is an empty entry";
    EXPECT_EQ(entries_of("exe\r\npcx=\r\n").pcx, "");
}

// Too large a file gives no entries and no exception here, whereas read_session throws for the
// same content. The count of zero bytes read shows that the size alone decides.
TEST(last_session_entries, a_file_larger_than_any_session_file_holds_none) {
    large_source huge("[hmktlx.ini]\r\nexe=/a.exe\r\nbin=", std::int64_t{1} << 30, 'x');
    const session_entries entries = last_session_entries(huge);
    EXPECT_EQ(entries.exe, std::nullopt);
    EXPECT_EQ(entries.bin, std::nullopt);
    EXPECT_EQ(huge.bytes_read(), 0);
}

// Each side is settled by itself. If it was loaded into, the file in use is kept, even an empty
// name: with the map defaults loaded, /yesterday.bin gives way to nothing. Otherwise the previous
// entry stays, and where there was none, as for pcx, the file in use fills the gap.
TEST(files_to_remember, keep_the_previous_entry_of_every_side_not_loaded_into) {
    const session_files in_use{"/now.exe", "", "/game/b_map.pcx"};
    const session_entries previous{"/yesterday.exe", "/yesterday.bin", std::nullopt};
    const struct {
        const char* what;
        loaded_sides loaded;
        session_files expected;
    } cases[] = {
        {"a look: nothing loaded", {}, {"/yesterday.exe", "/yesterday.bin", "/game/b_map.pcx"}},
        {"the executable opened",
         {true, false, false},
         {"/now.exe", "/yesterday.bin", "/game/b_map.pcx"}},
        {"the map defaults loaded",
         {false, true, false},
         {"/yesterday.exe", "", "/game/b_map.pcx"}},
        {"everything loaded", {true, true, true}, in_use},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const session_files kept = files_to_remember(in_use, c.loaded, previous);
        EXPECT_EQ(kept.basic_file, c.expected.basic_file);
        EXPECT_EQ(kept.additional_file, c.expected.additional_file);
        EXPECT_EQ(kept.map_file, c.expected.map_file);
    }
}

}  // namespace
