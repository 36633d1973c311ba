/*
 * Checks on real files how names are tested for existence, how existing files are opened and read,
 * and how a file's contents are replaced. The replacing tests share one course: open() accepts or
 * refuses a name, write_bytes() hands over the new bytes, and commit() makes them the file's
 * contents. Without the commit the old contents must stay. After a save the tests read the file
 * back and, in several cases, also look at its mode, its owner and the entries of its folder,
 * since a leftover temporary file would show there.
 */
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "lib/io/file_exists.h"
#include "lib/io/io_error.h"
#include "lib/io/replacing_file.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

TEST(file_exists, counts_anything_under_the_name) {
    temp_dir dir;
    dir.write_text("a.dat", "x");
    ::mkfifo(dir.path("pipe").c_str(), 0600);
    EXPECT_TRUE(file_exists(dir.path("a.dat")));
    EXPECT_TRUE(file_exists(dir.dir()));
    EXPECT_TRUE(file_exists(dir.path("pipe")));
    // The last part of the name may be a pattern: a.dat satisfies both *.dat and ?.dat, while
    // *.bin matches no entry and counts as absent.
    EXPECT_TRUE(file_exists(dir.path("*.dat")));
    EXPECT_TRUE(file_exists(dir.path("?.dat")));
    EXPECT_FALSE(file_exists(dir.path("*.bin")));
    EXPECT_FALSE(file_exists(dir.path("b.dat")));
    EXPECT_FALSE(file_exists(""));
}

TEST(open_existing, opens_regular_files_only_and_never_blocks) {
    temp_dir dir;
    ::mkfifo(dir.path("pipe").c_str(), 0600);
    // Nothing holds the other end of the pipe, so an open that waited for a partner would hang the
    // test here instead of failing it.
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
    // Root passes over the permission bits, so mode 0444 would not make the open fail.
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
    std::uint8_t byte = 0;
    file_source source(file);
    source.read_exact({&byte, 1});
    EXPECT_EQ(byte, 1);
    // Offsets count from zero: seek(2) leads to the third byte, 3, and reading it puts the
    // position at 3, equal to the size. The next read_exact has no byte left to give and must
    // throw.
    source.seek(2);
    source.read_exact({&byte, 1});
    EXPECT_EQ(byte, 3);
    EXPECT_EQ(source.position(), source.size()) << "at the end";
    EXPECT_THROW(source.read_exact({&byte, 1}), io_error);
    // The source has read to the end, so the position is set explicitly before writing; byte 9
    // then lands on index 1 and turns 1, 2, 3 into 1, 9, 3.
    file.seek(1);
    file.write_byte(9);
    close_checked(file);
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{1, 9, 3}));
}

TEST(replacing_file, replaces_the_target_only_on_commit) {
    temp_dir dir;
    const auto name = dir.write("map.bin", {1, 2, 3, 4});
    ::chmod(name.c_str(), 0640);
    {
        replacing_file file;
        ASSERT_TRUE(file.open(name));
        file.write_bytes(std::vector<std::uint8_t>{9, 9});
        // Abandoned, as when a write fails halfway.
    }
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    {
        replacing_file file;
        ASSERT_TRUE(file.open(name));
        // Two bytes replace four, so the comparison below would also catch a remnant of the longer
        // old contents.
        file.write_bytes(std::vector<std::uint8_t>{5, 6});
        file.commit();
    }
    EXPECT_EQ(read_file(name), (std::vector<std::uint8_t>{5, 6}));
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    // The count covers both blocks above: neither the abandoned save nor the committed one may
    // leave an entry besides map.bin.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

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

// Writes the bytes through a replacing_file and commits; false when open() refuses.
bool replace(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    replacing_file file;
    // A refused open is the one failure turned into false; an exception from writing or committing
    // goes on to the caller.
    if (!file.open(name)) {
        return false;
    }
    file.write_bytes(bytes);
    file.commit();
    return true;
}

TEST(replacing_file, writes_the_target_of_a_link_and_keeps_the_link) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("real"));
    const auto target = dir.write("real/map.bin", {1, 2, 3});
    const struct {
        const char* what;
        std::string link;
        // This is the text stored in the link. A relative one is resolved from the folder that
        // holds the link, so real/map.bin leads to the same file as the absolute path.
        std::string points_to;
        std::string written;
    } links[] = {
        {"an absolute link", dir.path("absolute.bin"), target, target},
        {"a relative link", dir.path("relative.bin"), "real/map.bin", target},
        {"a link to a link", dir.path("twice.bin"), "absolute.bin", target},
        {"a link to a file not yet made", dir.path("ahead.bin"), "real/new.bin",
         dir.path("real/new.bin")},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        std::filesystem::create_symlink(link.points_to, link.link);
    }
    // Each save writes a different value, because three of the links lead to one file: map.bin
    // receives 11, 12 and then 13, and new.bin receives 14. With equal bytes, a save that did
    // nothing could pass on the result of the one before.
    std::uint8_t round = 10;
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        ++round;
        ASSERT_TRUE(replace(link.link, {round, round}));
        EXPECT_TRUE(std::filesystem::is_symlink(link.link));
        EXPECT_EQ(std::filesystem::read_symlink(link.link), link.points_to);
        EXPECT_EQ(read_file(link.written), (std::vector<std::uint8_t>{round, round}));
    }
    // The two entries are map.bin and new.bin, which the last link's save created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("real")),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left beside the targets";

    // The link names itself, so following it never reaches a file and open() has to refuse.
    std::filesystem::create_symlink("loop.bin", dir.path("loop.bin"));
    EXPECT_FALSE(replace(dir.path("loop.bin"), {1}));
}

TEST(replacing_file, keeps_the_owner_and_group_of_the_file_it_replaces) {
    if (!running_as_root()) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    temp_dir dir;
    const auto name = dir.write("hmktlx.ini", {1});
    ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
    ::chmod(name.c_str(), 0604);
    ASSERT_TRUE(replace(name, {2}));
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    // The mask 07777 takes in the set-id and sticky bits as well, so none of those may appear on
    // the new file either.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(read_file(name), std::vector<std::uint8_t>{2});
}

TEST(replacing_file, writes_in_place_where_the_folder_takes_no_new_file) {
    // As an ordinary user, in a folder of root's that the user may not create files in:
    // hmktlx.ini there is writable, locked.ini is not. In a folder that takes new files but
    // where the user could not keep root's ownership of shared.ini, that file is written in
    // place too.
    temp_dir dir;
    std::filesystem::create_directory(dir.path("shared"));
    const auto writable = dir.write("hmktlx.ini", {1, 1, 1, 1});
    const auto locked = dir.write("locked.ini", {7});
    const auto shared = dir.write("shared/shared.ini", {5, 5, 5});
    ::chmod(dir.dir().c_str(), 0755);
    ::chmod(writable.c_str(), 0666);
    ::chmod(locked.c_str(), 0644);
    ::chmod(dir.path("shared").c_str(), 0777);
    ::chmod(shared.c_str(), 0666);
    const auto result = run_unprivileged([&] {
        {
            replacing_file abandoned;
            // Without the check of writes_in_place() the test could pass by way of a temporary
            // file and prove nothing about this path.
            if (!abandoned.open(writable) || !abandoned.writes_in_place()) {
                return false;
            }
            abandoned.write_bytes(std::vector<std::uint8_t>{9});
        }
        // Even in place, nothing may reach the file before the commit: the abandoned 9 must not
        // show among the four ones.
        if (read_file(writable) != std::vector<std::uint8_t>{1, 1, 1, 1}) {
            return false;
        }
        replacing_file in_shared;
        if (!in_shared.open(shared) || !in_shared.writes_in_place()) {
            return false;
        }
        in_shared.write_bytes(std::vector<std::uint8_t>{6});
        in_shared.commit();
        // The steps run from left to right and stop at the first that goes wrong. Mode 0644 lets
        // other users read locked.ini but not write it, and new.ini has no old file to write into,
        // while the folder's mode 0755 keeps them from creating one.
        return replace(writable, {2, 2}) && !replace(locked, {8}) &&
               !replace(dir.path("new.ini"), {3});
    });
    // An empty result means the part could not be run at all; a false one means that a step inside
    // it went wrong, and fails the test below.
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    // The file held four bytes, so writing in place must also shorten it to the new length.
    EXPECT_EQ(read_file(writable), (std::vector<std::uint8_t>{2, 2}));
    EXPECT_EQ(read_file(locked), std::vector<std::uint8_t>{7});
    EXPECT_EQ(read_file(shared), std::vector<std::uint8_t>{6});
    struct stat info {};
    ASSERT_EQ(::stat(shared.c_str(), &info), 0);
    // A new file renamed over the old one would belong to the user who made it, so owner 0 shows
    // that the bytes went into the existing file.
    EXPECT_EQ(info.st_uid, 0u) << "the shared file stays root's";
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.ini")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("shared")),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
