// The one-time backup as files on disk show it: where it is made, what a stopped copy leaves,
// and how much room it takes where the file system keeps no second name for a file.
#include "lib/io/backup_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "lib/io/byte_source.h"
#include "lib/io/temporary_files.h"
#include "support/refused_temporaries.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace {

std::optional<std::string> any_file(byte_source&) {
    return std::nullopt;
}

int refuse_link(const char*, const char*) {
    errno = EPERM;
    return -1;
}

TEST(keep_first_backup, is_made_beside_the_file_a_link_leads_to) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("game"));
    std::filesystem::create_directory(dir.path("links"));
    const std::string exe = dir.write("game/hmk.exe", {1, 2, 3});
    std::filesystem::create_symlink("../game/hmk.exe", dir.path("links/hmk.exe"));

    EXPECT_EQ(keep_first_backup(dir.path("links/hmk.exe"), any_file), std::nullopt);
    EXPECT_EQ(read_file(exe + ".bak"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(names_in(dir.path("links")), "hmk.exe");
}

// The copy is read from a pipe standing in for the executable, so that it stops halfway and
// waits there for the kill.
TEST(keep_first_backup, a_copy_killed_halfway_leaves_nothing) {
    temp_dir dir;
    const int probe = make_unnamed_temporary(dir.dir(), 0600);
    if (probe < 0) {
        GTEST_SKIP() << "this file system has no unnamed files";
    }
    ::close(probe);
    const std::string original = dir.path("hmk.exe");
    ASSERT_EQ(::mkfifo(original.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        keep_first_backup(original, any_file);
        ::_exit(0);
    }
    const int pipe = ::open(original.c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    // More than a pipe holds: once written, the copy has taken part of it.
    const std::vector<char> bytes(std::size_t{256} << 10, 'x');
    ASSERT_EQ(::write(pipe, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(names_in(dir.dir()), "hmk.exe");
}

// Stands in for a second writer that made the backup just before this one names its copy.
const std::vector<std::uint8_t> theirs = {'t', 'h', 'e', 'i', 'r', 's'};

int appear_then_rename(const char* from, const char* to) {
    write_file(to, theirs);
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int no_exclusive_rename(const char*, const char*) {
    errno = EINVAL;
    return -1;
}

int appear_without_exclusive_rename(const char* from, const char* to) {
    write_file(to, theirs);
    return no_exclusive_rename(from, to);
}

// On a disk with room for one copy and not two, as on exFAT without hard links nor unnamed
// files: the copy itself becomes the backup, and one that appeared meanwhile is never replaced.
TEST(keep_first_backup, without_hard_links_needs_no_more_room_than_the_file) {
    if (!running_as_root()) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    const struct {
        const char* what;
        link_call rename_call;
        bool copy_is_the_backup;
    } cases[] = {
        {"a rename that never replaces", backup_rename_exclusive, true},
        {"only a plain rename", no_exclusive_rename, true},
        {"a backup appears, a rename that never replaces", appear_then_rename, false},
        {"a backup appears, only a plain rename", appear_without_exclusive_rename, false},
    };
    const link_call real_rename = backup_rename_exclusive;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        small_disk disk("4m");
        if (!disk.mounted()) {
            GTEST_SKIP() << "this system cannot mount a tmpfs here";
        }
        // Sparse, so the original takes no room and the copy, written out, 3 MiB.
        const std::string exe = disk.path("hmk.exe");
        make_sparse_file(exe, std::int64_t{3} << 20);
        patch_file(exe, 1000, {7, 7, 7});
        unnamed_temporary_maker = refuse_unnamed;
        backup_link = refuse_link;
        backup_rename_exclusive = c.rename_call;
        const auto failure = keep_first_backup(exe, any_file);
        unnamed_temporary_maker = make_unnamed_temporary;
        backup_link = ::link;
        backup_rename_exclusive = real_rename;

        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(names_in(disk.dir()), "hmk.exe hmk.exe.bak") << "a temporary copy is left";
        if (c.copy_is_the_backup) {
            EXPECT_EQ(read_file(exe + ".bak"), read_file(exe));
        } else {
            EXPECT_EQ(read_file(exe + ".bak"), theirs);
        }
    }
}

}  // namespace
