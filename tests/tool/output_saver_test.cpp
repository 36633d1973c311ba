// Every output of hmktool through the one saver, as a user meets it: the largest picture the
// editor shows converted to PNG and BMP, a replaced picture that keeps its owner, mode and
// link, a read-only folder written in place, and a convert stopped halfway that leaves no
// temporary file.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/pcx_samples.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "tool_runs.h"

namespace {

const std::string hmktool = HMK_PROGRAM_DIR "hmktool";
constexpr uid_t nobody = 65534;

std::uint32_t big_endian_32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

std::int32_t little_endian_32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                                     std::uint32_t{bytes[at + 2]} << 16 |
                                     std::uint32_t{bytes[at + 3]} << 24);
}

// A 256-colour PCX of side × side pixels in bands of colour.
std::string write_square_pcx(const temp_dir& dir, const std::string& name, int side) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(side) * side);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>((i / 97) % 251);
    }
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<std::uint8_t>(i * 7);
    }
    pcx_layout layout;
    layout.width = side;
    layout.height = side;
    return dir.write(name, pcx_file(layout, indices, palette));
}

// The picture's width and height from its header, PNG or BMP.
std::pair<std::int64_t, std::int64_t> picture_size(const std::string& path) {
    const auto bytes = read_file(path);
    if (bytes.size() > 24 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') {
        return {big_endian_32(bytes, 16), big_endian_32(bytes, 20)};
    }
    if (bytes.size() > 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        return {little_endian_32(bytes, 18), std::abs(little_endian_32(bytes, 22))};
    }
    return {0, 0};
}

TEST(hmktool_output, converts_the_largest_showable_picture_to_png_and_bmp) {
    temp_dir dir;
    // Qt's own limit refuses a picture of this size; the editor's lets it through.
    const auto pcx = write_square_pcx(dir, "large.pcx", 8192);
    const auto info = run_process({hmktool, "info", pcx});
    ASSERT_EQ(info.status, 0) << info.err;
    for (const char* name : {"large.png", "large.bmp"}) {
        SCOPED_TRACE(name);
        const auto run = run_process({hmktool, "convert", pcx, dir.path(name)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(picture_size(dir.path(name)),
                  (std::pair<std::int64_t, std::int64_t>{8192, 8192}));
    }
}

TEST(hmktool_output, a_replaced_picture_keeps_its_owner_mode_and_link) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    temp_dir dir;
    const auto pcx = write_square_pcx(dir, "small.pcx", 37);
    std::filesystem::create_directory(dir.path("real"));
    for (const char* format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const std::string owned = dir.write_text(std::string("owned.") + format, "old");
        ASSERT_EQ(::chown(owned.c_str(), nobody, nobody), 0);
        ::chmod(owned.c_str(), 0640);
        const std::string real = dir.write_text(std::string("real/linked.") + format, "old");
        const std::string link = dir.path(std::string("link.") + format);
        std::filesystem::create_symlink(real, link);
        for (const auto& out : {owned, link}) {
            const auto run = run_process({hmktool, "convert", pcx, out});
            EXPECT_EQ(run.status, 0) << run.err;
        }
        struct stat info {};
        ASSERT_EQ(::stat(owned.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, nobody);
        EXPECT_EQ(info.st_gid, nobody);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(picture_size(owned), (std::pair<std::int64_t, std::int64_t>{37, 37}));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(picture_size(real), (std::pair<std::int64_t, std::int64_t>{37, 37}));
    }
}

// hmktool run as the user nobody, where the folder's and the file's permissions count.
TEST(hmktool_output, a_picture_in_a_folder_that_takes_no_new_file_is_written_in_place) {
    const hmktool_for_another_user as_nobody;
    if (!as_nobody.why_not().empty()) {
        GTEST_SKIP() << as_nobody.why_not();
    }
    temp_dir dir;
    ::chmod(dir.dir().c_str(), 0755);
    const auto pcx = write_square_pcx(dir, "small.pcx", 37);
    for (const char* name : {"out.png", "out.bmp", "out.ppm"}) {
        SCOPED_TRACE(name);
        const std::string out = dir.write_text(name, "old");
        ::chmod(out.c_str(), 0666);
        const auto run = as_nobody.run({"convert", pcx, out});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(read_file(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        struct stat info {};
        ASSERT_EQ(::stat(out.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u) << "root's file stays root's";
    }
    EXPECT_EQ(names_in(dir.dir()), "out.bmp out.png out.ppm small.pcx");
}

// Starts hmktool with the stop signals' default actions, as a shell starts it.
pid_t start_hmktool(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(stop, SIG_DFL);
        }
        std::vector<char*> argv;
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Whether the process has a file open in the folder: its output, named or not.
bool writes_into(pid_t process, const std::string& folder) {
    std::error_code error;
    const std::string fds = "/proc/" + std::to_string(process) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(folder + "/") && !target.ends_with(".pcx")) {
            return true;
        }
    }
    return false;
}

TEST(hmktool_output, a_convert_stopped_halfway_leaves_no_temporary_file) {
    temp_dir dir;
    const auto pcx = write_square_pcx(dir, "big.pcx", 8192);
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    for (const int stop : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(stop));
        const std::string out = dir.write("out.ppm", old);
        const pid_t child = start_hmktool({hmktool, "convert", pcx, out});
        ASSERT_GT(child, 0);
        // Stopped once it writes its output: the picture is decoded, the bytes are on their
        // way. A convert that finishes first proves nothing, and the case is not counted.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool writing = false;
        int status = 0;
        while (!writing && std::chrono::steady_clock::now() < give_up) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                break;
            }
            writing = writes_into(child, dir.dir());
            if (!writing) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (writing) {
            ::kill(child, stop);
            ::waitpid(child, &status, 0);
        }
        if (!writing || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "the convert was not stopped while it wrote (status " << status << ")";
            continue;
        }
        EXPECT_EQ(WTERMSIG(status), stop);
        EXPECT_EQ(names_in(dir.dir()), "big.pcx out.ppm");
        EXPECT_EQ(read_file(out), old);
    }
}

}  // namespace
