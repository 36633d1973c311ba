// The saver's temporary files and its write in place, on real files and processes: a stopped
// save leaves no temporary file, and a full disk never leaves a file half written.
#include "lib/io/replacing_file.h"

#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "lib/io/io_error.h"
#include "lib/io/new_file_mode.h"
#include "lib/io/pseudo_file_systems.h"
#include "lib/io/temporary_files.h"
#include "support/dev_mount.h"
#include "support/refused_temporaries.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

std::vector<std::uint8_t> bytes_of_size(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

bool unnamed_files_supported(const std::string& folder) {
    const int fd = make_unnamed_temporary(folder, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// More than one piece, so that bytes have reached the temporary file before the commit.
constexpr std::size_t halfway_size = 300000;

TEST(replacing_file, gives_its_temporary_file_no_name_until_the_commit) {
    temp_dir dir;
    if (!unnamed_files_supported(dir.dir())) {
        GTEST_SKIP() << "this file system has no unnamed files";
    }
    const auto target = dir.write("map.bin", {1, 2, 3});
    replacing_file file;
    ASSERT_TRUE(file.open(target));
    file.write_bytes(bytes_of_size(halfway_size, 1));
    EXPECT_EQ(names_in(dir.dir()), "map.bin");
    EXPECT_EQ(read_file(target), (std::vector<std::uint8_t>{1, 2, 3}));
    file.commit();
    EXPECT_EQ(names_in(dir.dir()), "map.bin");
    EXPECT_EQ(read_file(target), bytes_of_size(halfway_size, 1));
}

// Small pieces wait in the saver's buffer and large ones go to the file at once: whatever the
// mix, the file holds the bytes in the order they were written, through either temporary.
TEST(replacing_file, keeps_the_order_of_small_and_large_pieces) {
    temp_dir dir;
    const std::size_t sizes[] = {10, 70000, 3, 65536, 200000, 1, 65535, 2};
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
        const auto target = dir.write("mix.ppm", {9});
        if (named) {
            unnamed_temporary_maker = refuse_unnamed;
        }
        std::vector<std::uint8_t> expected;
        replacing_file file;
        const bool opened = file.open(target);
        if (opened) {
            unsigned seed = 20;
            for (const std::size_t size : sizes) {
                const auto piece = bytes_of_size(size, ++seed);
                file.write_bytes(piece);
                expected.insert(expected.end(), piece.begin(), piece.end());
            }
            file.commit();
        }
        unnamed_temporary_maker = make_unnamed_temporary;
        ASSERT_TRUE(opened);
        EXPECT_EQ(read_file(target), expected);
    }
}

// A name the file system takes but that has no room for a suffix: the temporary file, named
// or not, still lies beside it and leaves nothing behind.
TEST(replacing_file, saves_under_every_name_the_file_system_takes) {
    temp_dir dir;
    const std::string longest(255, 'm');
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
        const auto target = dir.write(longest, {1});
        if (named) {
            unnamed_temporary_maker = refuse_unnamed;
        }
        replacing_file file;
        const bool opened = file.open(target);
        if (opened) {
            file.write_bytes(bytes_of_size(halfway_size, 2));
            file.commit();
        }
        unnamed_temporary_maker = make_unnamed_temporary;
        ASSERT_TRUE(opened);
        EXPECT_FALSE(file.writes_in_place());
        EXPECT_EQ(read_file(target), bytes_of_size(halfway_size, 2));
        EXPECT_EQ(names_in(dir.dir()), longest);
    }
}

struct stopped_save {
    std::string while_writing;  // the folder's names while the save waited halfway
    int status = 0;             // how the process ended, as waitpid gives it
};

// A save in a process of its own that stops halfway: it has written part of its bytes when
// the signal comes. With `named` it takes the named temporary, as where the file system has
// no unnamed files. The process starts as a program does, with the stop signals' default
// actions, and lets its temporaries be removed on a stop as hmktool does.
stopped_save stop_a_save_halfway(const temp_dir& dir, const std::string& target, bool named,
                                 int signal_number) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(stop, SIG_DFL);
        }
        if (named) {
            unnamed_temporary_maker = refuse_unnamed;
        }
        remove_temporaries_when_stopped();
        replacing_file file;
        if (!file.open(target)) {
            ::_exit(3);
        }
        file.write_bytes(bytes_of_size(halfway_size, 7));
        if (::write(ready[1], "r", 1) != 1) {
            ::_exit(4);
        }
        while (true) {
            ::pause();
        }
    }
    ::close(ready[1]);
    stopped_save result;
    char ready_byte = 0;
    if (::read(ready[0], &ready_byte, 1) == 1) {
        result.while_writing = names_in(dir.dir());
    }
    ::close(ready[0]);
    ::kill(child, signal_number);
    ::waitpid(child, &result.status, 0);
    return result;
}

TEST(replacing_file, a_save_stopped_by_a_signal_leaves_no_temporary_file) {
    temp_dir dir;
    const bool unnamed = unnamed_files_supported(dir.dir());
    const struct {
        const char* what;
        bool named;
        int signal_number;
    } stops[] = {
        {"SIGTERM, named temporary", true, SIGTERM},
        {"SIGINT, named temporary", true, SIGINT},
        {"SIGHUP, named temporary", true, SIGHUP},
        {"kill -9, unnamed temporary", false, SIGKILL},
        {"SIGTERM, unnamed temporary", false, SIGTERM},
    };
    const std::vector<std::uint8_t> old = {4, 5, 6};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        if (!stop.named && !unnamed) {
            continue;
        }
        const auto target = dir.write("out.ppm", old);
        const stopped_save save = stop_a_save_halfway(dir, target, stop.named, stop.signal_number);
        ASSERT_TRUE(WIFSIGNALED(save.status)) << "the save did not wait to be stopped";
        EXPECT_EQ(WTERMSIG(save.status), stop.signal_number) << "it ends as the signal ends it";
        if (stop.named) {
            EXPECT_NE(save.while_writing, "out.ppm") << "a named temporary stood beside it";
        } else {
            EXPECT_EQ(save.while_writing, "out.ppm");
        }
        EXPECT_EQ(names_in(dir.dir()), "out.ppm");
        EXPECT_EQ(read_file(target), old);
    }
}

// A save that outgrows the disk, in small pieces and in large ones written straight through:
// it fails with io_error, the old file stays as it was and no temporary file is left.
TEST(replacing_file, a_full_disk_keeps_the_old_file_through_either_temporary) {
    if (!running_as_root()) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    small_disk disk("512k");
    if (!disk.mounted()) {
        GTEST_SKIP() << "this system cannot mount a tmpfs here";
    }
    const auto old = bytes_of_size(20000, 4);
    const auto target = disk.path("picture.ppm");
    write_file(target, old);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
        if (named) {
            unnamed_temporary_maker = refuse_unnamed;
        }
        bool failed = false;
        replacing_file file;
        if (file.open(target)) {
            try {
                file.write_bytes(bytes_of_size(1000, 5));
                for (int piece = 0; piece < 16; ++piece) {
                    file.write_bytes(bytes_of_size(std::size_t{128} << 10, 6));
                }
                file.commit();
            } catch (const io_error&) {
                failed = true;
            }
        }
        unnamed_temporary_maker = make_unnamed_temporary;
        EXPECT_TRUE(failed) << "2 MiB cannot fit on a disk of 512 KiB";
        EXPECT_EQ(read_file(target), old);
        EXPECT_EQ(names_in(disk.dir()), "picture.ppm");
    }
}

// As an ordinary user, in a folder of root's: the folder takes no new file, the file itself is
// writable, so the file is written in place.
TEST(replacing_file, in_place_a_full_disk_fails_before_the_first_byte_and_keeps_the_old_file) {
    if (!running_as_root()) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    small_disk disk("512k");
    if (!disk.mounted()) {
        GTEST_SKIP() << "this system cannot mount a tmpfs here";
    }
    const auto old = bytes_of_size(20000, 3);
    const auto target = disk.path("t.txt");
    write_file(target, old);
    ::chmod(target.c_str(), 0666);
    disk.fill();
    // Held in memory, and beyond that in the spool file.
    for (const std::size_t size : {std::size_t{100000}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        const auto result = run_unprivileged([&] {
            replacing_file file;
            if (!file.open(target) || !file.writes_in_place()) {
                return false;
            }
            file.write_bytes(bytes_of_size(size, 9));
            try {
                file.commit();
            } catch (const io_error&) {
                return true;
            }
            return false;
        });
        if (!result) {
            GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
        }
        EXPECT_TRUE(*result) << "the commit must fail with io_error";
        EXPECT_EQ(read_file(target), old);
    }
}

// Whether one of this process's files is one that has no name any more (the spool).
bool holds_an_unnamed_file() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.ends_with(" (deleted)")) {
            return true;
        }
    }
    return false;
}

TEST(replacing_file, in_place_a_large_file_waits_in_a_spool_file_not_in_memory) {
    temp_dir dir;
    const auto target = dir.write("big.bmp", {1});
    ::chmod(dir.dir().c_str(), 0755);
    ::chmod(target.c_str(), 0666);
    const auto small = bytes_of_size(1000, 4);
    const auto large = bytes_of_size(std::size_t{5} << 20, 5);
    const auto result = run_unprivileged([&] {
        replacing_file file;
        if (!file.open(target) || !file.writes_in_place()) {
            return false;
        }
        file.write_bytes(small);
        const bool small_in_memory = !holds_an_unnamed_file();
        file.write_bytes(large);
        const bool large_in_spool = holds_an_unnamed_file();
        file.commit();
        return small_in_memory && large_in_spool;
    });
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result);
    auto expected = small;
    expected.insert(expected.end(), large.begin(), large.end());
    EXPECT_TRUE(read_file(target) == expected);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "root's file stays root's";
}

// A "file" of proc or sysfs is a switch of the running system: written in place, it would take
// effect although the save then fails. Nothing there is opened; the proc file keeps its text.
TEST(replacing_file, refuses_the_kernels_own_file_systems_without_opening_anything) {
    const std::string comm = "/proc/self/comm";
    const auto name_before = read_file(comm);
    const struct {
        const char* path;
        const char* system;
    } targets[] = {
        {"/proc/self/comm", "lies on proc"},
        {"/sys/hmk-map.bin", "lies on sysfs"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.path);
        replacing_file file;
        EXPECT_FALSE(file.open(target.path, replacing_file::devices::write_directly));
        EXPECT_NE(file.refusal().find(target.system), std::string::npos) << file.refusal();
    }
    EXPECT_EQ(read_file(comm), name_before);
    EXPECT_FALSE(std::filesystem::exists("/sys/hmk-map.bin"));
}

// The mounts as /proc/self/mountinfo lists them: optional fields before the " - ", spaces in a
// mount point escaped, /dev a tmpfs in a container with devtmpfs mounted elsewhere.
TEST(pseudo_file_systems, devtmpfs_is_told_by_the_mount_of_the_device) {
    const temp_dir dir;
    const std::string table =
        dir.write_text("mountinfo",
                       "23 27 0:6 / /dev rw,relatime shared:2 master:1 - devtmpfs devtmpfs "
                       "rw,size=1k,mode=755\n"
                       "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
                       "26 1 0:40 / /mnt/my\\040dev rw - devtmpfs udev rw\n"
                       "27 1 0:41 / /dev rw,nosuid - tmpfs tmpfs rw,mode=755\n"
                       "a line of another form\n"
                       "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    const struct {
        unsigned int major_number;
        unsigned int minor_number;
        bool devtmpfs;
    } cases[] = {{0, 6, true},   {0, 23, false}, {0, 40, true},
                 {0, 41, false}, {8, 1, false},  {0, 99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major_number) + ":" + std::to_string(c.minor_number));
        EXPECT_EQ(is_devtmpfs_device(makedev(c.major_number, c.minor_number), table), c.devtmpfs);
    }
    EXPECT_FALSE(is_devtmpfs_device(makedev(0, 6), dir.path("missing")));
}

// As root, a new name in /dev would be a regular file among the devices, in memory: refused
// as the kernel's own file system. A device there is still written directly, and /dev/shm, a
// tmpfs of its own, takes a file as any folder does.
TEST(replacing_file, refuses_a_new_file_on_devtmpfs_but_writes_its_devices_and_dev_shm) {
    if (!running_as_root()) {
        GTEST_SKIP() << "only root may make a file in /dev: for anyone else the folder itself "
                        "refuses it";
    }
    if (!dev_is_devtmpfs()) {
        GTEST_SKIP() << "/dev is no devtmpfs here";
    }
    const std::string name = "hmk-output-test-" + std::to_string(::getpid());
    const std::string in_dev = "/dev/" + name;
    {
        replacing_file file;
        EXPECT_FALSE(file.open(in_dev, replacing_file::devices::write_directly));
        EXPECT_NE(file.refusal().find("lies on devtmpfs"), std::string::npos) << file.refusal();
    }
    EXPECT_FALSE(std::filesystem::exists(in_dev));
    std::filesystem::remove(in_dev);

    replacing_file null;
    ASSERT_TRUE(null.open("/dev/null", replacing_file::devices::write_directly)) << null.refusal();
    null.write_bytes(std::vector<std::uint8_t>{1, 2, 3});
    null.commit();

    const std::string in_shm = "/dev/shm/" + name;
    struct statfs shm {};
    if (::statfs("/dev/shm", &shm) == 0 && shm.f_type == TMPFS_MAGIC) {
        replacing_file file;
        ASSERT_TRUE(file.open(in_shm, replacing_file::devices::write_directly)) << file.refusal();
        file.write_bytes(std::vector<std::uint8_t>{'m', 'a', 'p'});
        file.commit();
        EXPECT_EQ(read_file(in_shm), bytes_of("map"));
        std::filesystem::remove(in_shm);
    }
}

// /dev/stdout on a pipe leads through /proc to the pipe, which has no name of its own: the
// link is written as the device it leads to, not refused as a file on proc.
TEST(replacing_file, writes_a_pipe_reached_through_proc_directly) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        replacing_file file;
        ASSERT_TRUE(file.open("/proc/self/fd/" + std::to_string(ends[1]),
                              replacing_file::devices::write_directly))
            << file.refusal();
        file.write_bytes(std::vector<std::uint8_t>{'m', 'a', 'p'});
        file.commit();
    }
    ::close(ends[1]);
    char got[8] = {};
    EXPECT_EQ(::read(ends[0], got, sizeof got), 3);
    EXPECT_EQ(std::string(got), "map");
    ::close(ends[0]);
}

int refusal_of_mode = 0;

int refuse_mode(int, mode_t) {
    errno = refusal_of_mode;
    return -1;
}

// FAT and exFAT refuse a change of mode; a new file is made all the same, with the mode the
// file system gives it, as cp makes one. Any other failure still stops the save.
TEST(replacing_file, makes_a_new_file_where_the_file_system_keeps_no_modes) {
    const struct {
        int error;
        bool saved;
    } cases[] = {{EPERM, true}, {EOPNOTSUPP, true}, {EIO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        for (const bool named : {false, true}) {
            SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
            temp_dir dir;
            const std::string target = dir.path("new.txt");
            refusal_of_mode = c.error;
            mode_changer = refuse_mode;
            if (named) {
                unnamed_temporary_maker = refuse_unnamed;
            }
            replacing_file file;
            const bool opened = file.open(target);
            if (opened) {
                file.write_bytes(std::vector<std::uint8_t>{1, 2});
                file.commit();
            }
            mode_changer = ::fchmod;
            unnamed_temporary_maker = make_unnamed_temporary;
            EXPECT_EQ(opened, c.saved) << file.refusal();
            EXPECT_EQ(names_in(dir.dir()), c.saved ? "new.txt" : "");
        }
    }
}

}  // namespace
