/*
 * Checks the file functions against real files in a temporary folder, from the question whether a
 * name exists to reading, writing and replacing. Failure to open is expected as a false result,
 * while reading past the end is expected to throw. Each test makes its own folder, so none depends
 * on what another left behind.
 */
#include "core/byte_file.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/file_exists.h"
#include "core/io_error.h"
#include "core/replacing_file.h"
#include "support/temp_dir.h"

namespace {

// Existence is wider than being openable: a folder and a pipe count here, although open_existing
// refuses both.
TEST(file_exists, counts_anything_under_the_name) {
    temp_dir dir;
    dir.write_text("a.dat", "x");
    ::mkfifo(dir.path("pipe").c_str(), 0600);
    EXPECT_TRUE(file_exists(dir.path("a.dat")));
    EXPECT_TRUE(file_exists(dir.dir()));
    EXPECT_TRUE(file_exists(dir.path("pipe")));
    // Wildcards are matched against the folder's entries: a.dat answers for both patterns, though
    // no file has the pattern itself as its name.
    EXPECT_TRUE(file_exists(dir.path("*.dat")));
    EXPECT_TRUE(file_exists(dir.path("?.dat")));
    EXPECT_FALSE(file_exists(dir.path("*.bin")));
    EXPECT_FALSE(file_exists(dir.path("b.dat")));
    EXPECT_FALSE(file_exists(""));
}

TEST(open_existing, opens_regular_files_only_and_never_blocks) {
    temp_dir dir;
    ::mkfifo(dir.path("pipe").c_str(), 0600);
    // A pipe with nobody at its other end can hold up an ordinary open, and /dev/zero would open
    // readily, so both must be refused for what they are.
    const std::string refused[] = {dir.dir(), dir.path("pipe"), "/dev/zero", dir.path("missing"),
                                   ""};
    for (const auto& name : refused) {
        byte_file file;
        EXPECT_FALSE(open_existing(name, file)) << name;
        EXPECT_FALSE(file.is_open());
    }
    byte_file missing;
    EXPECT_FALSE(missing.open_existing(dir.path("missing")));
    EXPECT_FALSE(file_exists(dir.path("missing"))) << "opening must not create the file";
}

TEST(open_existing, refuses_a_read_only_file_because_it_asks_for_write_access) {
    if (running_as_root()) {
        GTEST_SKIP() << "root may write any file";
    }
    temp_dir dir;
    const auto name = dir.write_text("ro.dat", "x");
    ::chmod(name.c_str(), 0444);
    byte_file file;
    EXPECT_FALSE(open_existing(name, file));
}

TEST(byte_file, reads_writes_and_raises_past_the_end) {
    temp_dir dir;
    const auto name = dir.write("data", {1, 2, 3});
    byte_file file;
    ASSERT_TRUE(open_existing(name, file));
    EXPECT_EQ(file.size(), 3);
    EXPECT_EQ(file.read_byte(), 1);
    // Seeking to offset 2 skips the byte 2 and reads the last one, which leaves the position at
    // the end.
    file.seek(2);
    EXPECT_EQ(file.read_byte(), 3);
    EXPECT_TRUE(file.at_end());
    EXPECT_THROW(file.read_byte(), io_error);
    // The failed read must not spoil the file: seeking back and writing still work, and only the
    // middle byte changes.
    file.seek(1);
    file.write_byte(9);
    close_checked(file);
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{1, 9, 3}));
}

TEST(open_for_writing, creates_or_truncates) {
    temp_dir dir;
    const auto name = dir.write("data", {1, 2, 3});
    byte_file file;
    ASSERT_TRUE(open_for_writing(name, file));
    file.write_byte(7);
    close_checked(file);
    // One byte written over three leaves just that byte, not 7, 2, 3.
    EXPECT_EQ(read_file(name), std::vector<std::uint8_t>{7});
    byte_file fresh;
    ASSERT_TRUE(open_for_writing(dir.path("new"), fresh));
    // Closed without a write, so opening alone must have created the empty file.
    close_checked(fresh);
    EXPECT_TRUE(read_file(dir.path("new")).empty());
    byte_file in_missing_folder;
    EXPECT_FALSE(open_for_writing(dir.path("no/such/file"), in_missing_folder));
}

TEST(replacing_file, replaces_the_target_only_on_commit) {
    temp_dir dir;
    const auto name = dir.write("map.bin", {1, 2, 3, 4});
    ::chmod(name.c_str(), 0640);
    {
        // Leaving this block without a commit must discard the two bytes written.
        replacing_file file;
        ASSERT_TRUE(file.open(name));
        file.write_bytes(std::vector<std::uint8_t>{9, 9});
        // Abandoned, as when a write fails halfway.
    }
    // The old four bytes are all there, so the writes never went to the target itself.
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    {
        replacing_file file;
        ASSERT_TRUE(file.open(name));
        file.write_bytes(std::vector<std::uint8_t>{5, 6});
        file.commit();
    }
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{5, 6}));
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    // The mask keeps the permission bits and drops those that tell the file type.
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    // Counts the folder's entries after one abandoned and one committed replacement; map.bin must
    // be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

// A folder, a missing parent, a pipe and an empty name are refused at open, before the caller has
// written anything.
TEST(replacing_file, refuses_targets_it_cannot_create) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("folder"));
    ::mkfifo(dir.path("pipe").c_str(), 0600);
    for (const auto& name :
         {dir.path("folder"), dir.path("missing/x.bin"), dir.path("pipe"), std::string()}) {
        replacing_file file;
        EXPECT_FALSE(file.open(name)) << name;
    }
}

}  // namespace
