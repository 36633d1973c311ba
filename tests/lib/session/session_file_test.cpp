/*
 * Checks the session file from single lines up to whole files on disk. The reading tests go
 * through three layers: read_line splits bytes into lines, parse_session_line splits a line into
 * kind and value, and read_session hands an action to its callback for each line with a known key.
 * The writing tests share a fixture with a fresh folder and cover the exact bytes, replacement of
 * an older file and what remains after a failure. write_session_file returns false if the file
 * cannot be created, but throws io_error if writing it breaks off.
 */
#include "lib/session/session_file.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "support/large_source.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

// Every line read_line returns for the file's bytes, with its "more" result.
std::vector<std::pair<std::string, bool>> lines_of(const std::string& content) {
    temp_dir dir;
    const auto name = dir.write_text("hmktlx.ini", content);
    byte_file file;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot stand
    // in a function that returns one.
    EXPECT_TRUE(open_existing(name, file));
    file_source source(file);
    std::vector<std::pair<std::string, bool>> lines;
    bool more = true;
    // The result tells whether more follows the line just read, so that line is stored even when
    // it is false. An empty file therefore still gives one empty line.
    while (more) {
        // Filled beforehand so that a read_line that appends to the old text, or leaves it for an
        // empty line, is noticed.
        std::string line = "left over";
        more = read_line(source, line);
        lines.emplace_back(line, more);
    }
    return lines;
}

// The actions "Last Session" takes for a session file of the given content, in order.
std::vector<session_action> actions_of(const std::string& content) {
    temp_dir dir;
    const auto name = dir.write_text("hmktlx.ini", content);
    byte_file file;
    EXPECT_TRUE(open_existing(name, file));
    file_source source(file);
    std::vector<session_action> actions;
    // The actions are copied into the list inside the callback, so they can be compared after the
    // read is over.
    read_session(source, [&](const session_action& action) { actions.push_back(action); });
    return actions;
}

TEST(read_line, ends_lines_only_at_a_carriage_return_with_a_line_feed) {
    using lines = std::vector<std::pair<std::string, bool>>;
    // A line end at the very end of the file starts no further line: a and b, both ended, give two
    // lines and not three. The row with every byte value passes a length of 5, since its text
    // begins with a zero byte.
    const struct {
        const char* what;
        std::string content;
        lines expected;
    } cases[] = {
        {"two ended lines", "a\r\nb\r\n", {{"a", true}, {"b", false}}},
        {"last line without an end", "a\r\nb", {{"a", true}, {"b", false}}},
        {"empty file", "", {{"", false}}},
        {"one line end", "\r\n", {{"", false}}},
        {"two empty lines", "\r\n\r\n", {{"", true}, {"", false}}},
        {"line feeds alone make one line", "a\nb=c\n", {{"a\nb=c\n", false}}},
        {"a lone carriage return keeps the byte after it",
         "a\rb\r\nc",
         {{"a\rb", true}, {"c", false}}},
        // The byte after a lone carriage return is not looked at again, so this carriage
        // return and the line feed after it do not end the line.
        {"carriage return twice", "a\r\r\nb", {{"a\r\r\nb", false}}},
        {"carriage return as the last byte", "a\r", {{"a\r", false}}},
        {"line feed before carriage return", "a\n\rb", {{"a\n\rb", false}}},
        {"every byte value kept",
         std::string("\0\x7f\xff=\x01", 5),
         {{std::string("\0\x7f\xff=\x01", 5), false}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines_of(c.content), c.expected) << c.what;
    }
}

// The file is read ahead in pieces: a line end, or the carriage return and line feed of one,
// that falls on a piece's edge must read as anywhere else.
TEST(read_line, lines_across_the_pieces_the_file_is_read_in_are_whole) {
    using lines = std::vector<std::pair<std::string, bool>>;
    // These lengths are set around a piece of 256 bytes. After 255 letters the carriage return is
    // byte 256 and its line feed opens the next piece; 254 letters and a line end fill one piece
    // exactly. If the piece size changes, the lengths must change with it or the edges are no
    // longer tested.
    const std::string a255(255, 'a');
    const std::string a256(256, 'a');
    const std::string long_line(70000, 'b');  // longer than a chunk of the file
    const struct {
        const char* what;
        std::string content;
        lines expected;
    } cases[] = {
        {"line feed first in the next piece", a255 + "\r\nc", {{a255, true}, {"c", false}}},
        {"lone carriage return last in a piece", a255 + "\rc\r\n", {{a255 + "\rc", false}}},
        {"line end fills the piece, nothing after",
         a256.substr(2) + "\r\n",
         {{a256.substr(2), false}}},
        {"line end fills the piece, more after",
         a256.substr(2) + "\r\nz",
         {{a256.substr(2), true}, {"z", false}}},
        {"carriage return as the last byte after a full piece",
         a256 + "\r",
         {{a256 + "\r", false}}},
        {"a line longer than a chunk",
         long_line + "\r\n" + long_line,
         {{long_line, true}, {long_line, false}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines_of(c.content), c.expected) << c.what;
    }
}

TEST(read_session, a_large_file_gives_every_line_in_order) {
    // Lines of many lengths, so that line ends fall everywhere in the pieces and chunks.
    std::string content;
    std::vector<session_action> expected;
    // Stops soon after 200,000 bytes, well below the 1048576 that read_session accepts.
    for (int i = 0; content.size() < 200'000; ++i) {
        const std::string path =
            "/" + std::string(static_cast<std::size_t>(i % 300), 'p') + std::to_string(i) + ".bin";
        content += "bin=" + path + "\r\n";
        expected.push_back({session_command::open_additional, path});
    }
    EXPECT_EQ(actions_of(content), expected);
}

TEST(read_session, a_file_larger_than_any_session_file_is_refused_before_a_line_is_read) {
    // A sparse gigabyte behind the heading: one line that would fill the memory.
    large_source huge("[hmktlx.ini]\r\nexe=/a.exe\r\nbin=", std::int64_t{1} << 30, 'x');
    std::vector<session_action> actions;
    try {
        read_session(huge, [&](const session_action& action) { actions.push_back(action); });
        // Reached only if read_session returns normally, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a gigabyte was read as a session file";
    } catch (const io_error& error) {
        EXPECT_STREQ(error.what(),
                     "The session file holds 1073741824 bytes, more than the largest one read "
                     "(1048576 bytes)");
    }
    EXPECT_TRUE(actions.empty()) << "no line is acted on";
    // The refusal must come from the size alone, before the valid exe line at the front is read
    // and acted on.
    EXPECT_EQ(huge.bytes_read(), 0);
    // The largest one is read to its end.
    large_source largest("exe=/a.exe\r\nbin=", largest_session_file, 'x');
    std::vector<session_action> read;
    read_session(largest, [&](const session_action& action) { read.push_back(action); });
    ASSERT_EQ(read.size(), 2u);
    // The 16 bytes are the first line with its end, 12, and the 4 of the second line's key and
    // equals sign. The rest of the file is one path.
    EXPECT_EQ(read[1].path.size(), static_cast<std::size_t>(largest_session_file - 16));
}

// The key is compared exactly, with no trimming and no change of case. The value is everything
// after the first equals sign, so a further one stays in it: pcx== has the value =.
TEST(parse_session_line, takes_the_exact_key_before_the_first_equals_sign) {
    const struct {
        std::string line;
        session_kind kind;
        std::string value;
    } cases[] = {
        {"exe=/games/hmk.exe", session_kind::exe, "/games/hmk.exe"},
        {"bin=/maps/my.bin", session_kind::bin, "/maps/my.bin"},
        {"pcx=/pictures/b_map.pcx", session_kind::pcx, "/pictures/b_map.pcx"},
        {"exe", session_kind::exe, ""},
        {"exe=", session_kind::exe, ""},
        {"bin=D:\\a=b\\my.bin", session_kind::bin, "D:\\a=b\\my.bin"},
        {"pcx==", session_kind::pcx, "="},
        {"bin= spaced name ", session_kind::bin, " spaced name "},
        {"EXE=/games/hmk.exe", session_kind::none, ""},
        {"Bin=/maps/my.bin", session_kind::none, ""},
        {" exe=/games/hmk.exe", session_kind::none, ""},
        {"exe =/games/hmk.exe", session_kind::none, ""},
        {"exe\t=/games/hmk.exe", session_kind::none, ""},
        {"exe.=/x", session_kind::none, ""},
        {"exex=/x", session_kind::none, ""},
        {"[hmktlx.ini]", session_kind::none, ""},
        {"", session_kind::none, ""},
        {"=exe", session_kind::none, ""},
        {"[hmktlx.ini]\nexe=/games/hmk.exe", session_kind::none, ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with values that a line without a known key must overwrite: the kind
        // becomes none and the value empty.
        session_kind kind = session_kind::exe;
        std::string value = "from an earlier line";
        parse_session_line(c.line, kind, value);
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(read_session, acts_on_every_line_in_the_order_of_the_file) {
    using cmd = session_command;
    // An empty value is an action too: it loads the defaults of its kind. The heading and unknown
    // keys give no action, and repeated kinds are not merged. In the row with line feeds alone,
    // the first line runs up to the first full line end, so the bin entry becomes part of the exe
    // path.
    const struct {
        const char* what;
        std::string content;
        std::vector<session_action> expected;
    } cases[] = {
        {"as written with only a map data file",
         "[hmktlx.ini]\r\nexe=\r\nbin=/maps/my.bin\r\npcx=\r\n",
         {{cmd::open_bdefaults, ""},
          {cmd::open_additional, "/maps/my.bin"},
          {cmd::default_map, ""}}},
        {"all three files",
         "[hmktlx.ini]\r\nexe=/g/hmk.exe\r\nbin=/m/my.bin\r\npcx=/p/b_map.pcx\r\n",
         {{cmd::open_basic, "/g/hmk.exe"},
          {cmd::open_additional, "/m/my.bin"},
          {cmd::load_map, "/p/b_map.pcx"}}},
        {"the file's order, not the written one",
         "pcx=/p.pcx\r\nbin=/b.bin\r\nexe=/e.exe",
         {{cmd::load_map, "/p.pcx"},
          {cmd::open_additional, "/b.bin"},
          {cmd::open_basic, "/e.exe"}}},
        {"a key without equals sign loads the defaults", "exe", {{cmd::open_bdefaults, ""}}},
        {"capitals and blanks are ignored", "EXE=/e.exe\r\n bin=/b.bin\r\npcx =/p.pcx\r\n", {}},
        {"a path holding an equals sign is used whole",
         "bin=/a=b/my.bin\r\n",
         {{cmd::open_additional, "/a=b/my.bin"}}},
        {"the last line without carriage return and line feed",
         "[hmktlx.ini]\r\nbin=/b.bin",
         {{cmd::open_additional, "/b.bin"}}},
        {"an empty file", "", {}},
        {"line feeds alone: one line that is no key",
         "[hmktlx.ini]\nexe=/e.exe\nbin=/b.bin\npcx=/p.pcx\n",
         {}},
        {"a first line of line feeds alone hides the keys after it",
         "exe=/e.exe\nbin=/b.bin\r\npcx=\r\n",
         {{cmd::open_basic, "/e.exe\nbin=/b.bin"}, {cmd::default_map, ""}}},
        {"a lone carriage return stays in the path",
         "bin=/b\r.bin\r\n",
         {{cmd::open_additional, "/b\r.bin"}}},
        {"a repeated kind acts each time",
         "bin=/one.bin\r\nbin=\r\nbin=/two.bin\r\n",
         {{cmd::open_additional, "/one.bin"},
          {cmd::open_adefaults, ""},
          {cmd::open_additional, "/two.bin"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actions_of(c.content), c.expected) << c.what;
    }
}

// The callback notes where the source stands while each action runs. Both lines are 10 characters
// and a line end, which puts the positions at 12 and 24. Although the file is read ahead in
// pieces, the position must be that of the line's end and not of the piece's.
TEST(read_session, acts_on_each_line_before_reading_the_next) {
    temp_dir dir;
    const auto name = dir.write_text("hmktlx.ini", "exe=/e.exe\r\nbin=/b.bin\r\n");
    byte_file file;
    ASSERT_TRUE(open_existing(name, file));
    file_source source(file);
    std::vector<std::int64_t> positions;
    read_session(source, [&](const session_action&) { positions.push_back(source.position()); });
    EXPECT_EQ(positions, (std::vector<std::int64_t>{12, 24}));
}

// A session in which only a map data file is open.
session_files only_map_data(const std::string& path) {
    session_files files;
    files.additional_file = path;
    return files;
}

// googletest builds a new fixture for each test, so each one starts with its own folder and no
// session file in it.
class write_session_test : public ::testing::Test {
  protected:
    // Gives the path without creating anything there.
    std::string session() const { return dir.path("hmktlx.ini"); }
    temp_dir dir;
};

TEST_F(write_session_test, writes_the_four_lines_byte_for_byte) {
    // Sides without a file still get their line, with nothing after the equals sign. The
    // backslashes are written as they are.
    EXPECT_TRUE(write_session_file(session(), only_map_data("D:\\maps\\my.bin")));
    EXPECT_EQ(read_file(session()),
              bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=D:\\maps\\my.bin\r\npcx=\r\n"));

    // The byte e4 followed by a blank is not valid UTF-8. Paths are plain bytes here and must come
    // out unchanged.
    EXPECT_TRUE(write_session_file(session(), {.basic_file = "/games/hmk.exe",
                                               .additional_file = "/maps/a=b.bin",
                                               .map_file = "/pictures/\xe4 map.pcx"}));
    EXPECT_EQ(read_file(session()),
              bytes_of("[hmktlx.ini]\r\nexe=/games/hmk.exe\r\nbin=/maps/a=b.bin\r\n"
                       "pcx=/pictures/\xe4 map.pcx\r\n"));
}

TEST_F(write_session_test, replaces_a_longer_previous_file_completely) {
    dir.write_text("hmktlx.ini", std::string(500, 'x'));
    EXPECT_TRUE(write_session_file(session(), {}));
    // The new content is 32 bytes against the 500 before, so anything left of the old file would
    // show behind it.
    EXPECT_EQ(read_file(session()), bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=\r\npcx=\r\n"));
    // The distance between a directory iterator and the end iterator is the number of entries in
    // the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}

TEST_F(write_session_test, what_it_writes_reads_back_as_the_same_files) {
    const session_files files = {.basic_file = "/games/hmk.exe",
                                 .additional_file = "/maps/my.bin",
                                 .map_file = "/pictures/b_map.pcx"};
    ASSERT_TRUE(write_session_file(session(), files));
    byte_file file;
    ASSERT_TRUE(open_existing(session(), file));
    file_source source(file);
    std::vector<session_action> actions;
    read_session(source, [&](const session_action& action) { actions.push_back(action); });
    // Three actions from four lines, as the heading gives none. The order is the one the writer
    // uses: exe, bin, pcx.
    EXPECT_EQ(actions,
              (std::vector<session_action>{{session_command::open_basic, "/games/hmk.exe"},
                                           {session_command::open_additional, "/maps/my.bin"},
                                           {session_command::load_map, "/pictures/b_map.pcx"}}));
}

TEST_F(write_session_test, writes_nothing_when_the_file_cannot_be_created) {
    const session_files files = only_map_data("/maps/my.bin");
    EXPECT_FALSE(write_session_file(dir.path("missing") + "/hmktlx.ini", files));
    // The missing parent folder must not be made as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing")));

    // A folder in the session file's place is left alone.
    std::filesystem::create_directory(session());
    EXPECT_FALSE(write_session_file(session(), files));
    EXPECT_TRUE(std::filesystem::is_directory(session()));
}

// Files may grow no larger than the limit while it is in force.
class file_size_limit {
  public:
    // Lowers the soft limit only. An unprivileged process cannot raise a hard limit again, so the
    // destructor could not restore one.
    explicit file_size_limit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error instead, and that error is what the
        // test needs. This comes before the limit is lowered, so there is no moment in which the
        // signal could strike.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in the opposite order: the signal gets its old handler back only once the
    // old limit is in force again.
    ~file_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // The limit and the handler belong to the whole process. A copy would restore them when it
    // ends, while the first object still counts on them.
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

  private:
    // The limits as found, used both as the base for the lowered ones and to restore them.
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(write_session_test, a_failed_write_keeps_the_previous_file) {
    const std::string previous = "[hmktlx.ini]\r\nexe=\r\nbin=/maps/old.bin\r\npcx=\r\n";
    dir.write_text("hmktlx.ini", previous);
    // The name makes a file of 242 bytes: 32 for the four lines and 210 for the path.
    const session_files files = only_map_data("/maps/" + std::string(200, 'n') + ".bin");
    {
        // Only the first 16 bytes fit, which is the heading and the start of the exe line, so the
        // write breaks off partway. The block ends the limit before the checks below.
        const file_size_limit limit(16);
        EXPECT_THROW(write_session_file(session(), files), io_error);
    }
    // The old bytes can survive only if the new content is not written over them before it is
    // complete.
    EXPECT_EQ(read_file(session()), bytes_of(previous));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "the unfinished file is removed";
}

TEST_F(write_session_test, is_saved_beside_a_program_in_a_read_only_folder) {
    // The program installed in a folder the user may not create files in, with a hmktlx.ini
    // there that the user may write.
    dir.write_text("hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=/maps/old.bin\r\npcx=\r\n");
    ::chmod(dir.dir().c_str(), 0755);
    ::chmod(session().c_str(), 0666);
    // With mode 0755 another user can neither create a file beside the old one nor rename one over
    // it, so the existing file itself has to be written. Mode 0666 allows that.
    const auto result = run_unprivileged(
        [&] { return write_session_file(session(), only_map_data("/maps/new.bin")); });
    // An empty result means the part was not run, which is different from a write that returned
    // false.
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    // The new path has the same length as the old one, so the content and not the size tells that
    // the write took place.
    EXPECT_EQ(read_file(session()),
              bytes_of("[hmktlx.ini]\r\nexe=\r\nbin=/maps/new.bin\r\npcx=\r\n"));
}

}  // namespace
