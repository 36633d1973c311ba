// The lock two writers of one file take: the second waits for the first, gives up after its
// patience, and follows the name to the file a rename put there.
#include "lib/io/file_lock.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/io/io_error.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// How long a lock took to come, or the error that ended the wait.
struct wait_result {
    std::chrono::milliseconds waited{};
    bool held = false;
    std::string error;
};

std::future<wait_result> take_later(const std::string& path, std::chrono::milliseconds patience) {
    return std::async(std::launch::async, [path, patience] {
        wait_result result;
        const auto start = std::chrono::steady_clock::now();
        try {
            const file_lock lock(path, patience);
            result.held = lock.holds();
        } catch (const io_error& error) {
            result.error = error.what();
        }
        result.waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        return result;
    });
}

TEST(file_lock, a_second_writer_waits_for_the_first_and_gives_up_after_its_patience) {
    const struct {
        const char* what;
        std::chrono::milliseconds held_for;
        std::chrono::milliseconds patience;
        bool second_gets_it;
    } cases[] = {
        {"the first lets go in time", 300ms, 3000ms, true},
        {"the first holds it too long", 1500ms, 300ms, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir dir;
        const std::string exe = dir.write("hmk.exe", {1, 2, 3});
        std::filesystem::create_symlink(exe, dir.path("link.exe"));
        std::future<wait_result> second;
        {
            const file_lock first(exe);
            ASSERT_TRUE(first.holds());
            // Through a link, as a user may name the game: the same file, the same lock.
            second = take_later(dir.path("link.exe"), c.patience);
            std::this_thread::sleep_for(c.held_for);
        }
        const wait_result result = second.get();
        EXPECT_EQ(result.held, c.second_gets_it) << result.error;
        if (c.second_gets_it) {
            EXPECT_GE(result.waited, c.held_for - 50ms) << "it did not wait for the first";
        } else {
            EXPECT_GE(result.waited, c.patience);
            EXPECT_THAT(result.error,
                        HasSubstr("Another program is writing " + dir.path("link.exe")));
        }
    }
}

// A writer that replaces the file by a rename holds the new file's lock before it lets go of
// the old one; the second writer, which waited on the old file, must not take that as its
// turn.
TEST(file_lock, the_lock_that_counts_is_the_one_of_the_file_now_under_the_name) {
    temp_dir dir;
    const std::string map = dir.write("map.bin", {1});
    std::future<wait_result> second;
    {
        std::optional<file_lock> old_file(std::in_place, map);
        second = take_later(map, 800ms);
        std::this_thread::sleep_for(100ms);
        const std::string fresh = dir.write("map.bin.new", {2});
        ASSERT_EQ(std::rename(fresh.c_str(), map.c_str()), 0);
        const file_lock new_file(map);
        ASSERT_TRUE(new_file.holds());
        old_file.reset();
        const wait_result result = second.get();
        EXPECT_FALSE(result.held) << "it took the old file's lock for the new file's";
        EXPECT_THAT(result.error, HasSubstr("Another program is writing " + map));
    }
    EXPECT_TRUE(file_lock(map, 0ms).holds()) << "once the writer has finished, the next may";
}

TEST(file_lock, holds_nothing_where_no_regular_file_stands_and_makes_none) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("folder"));
    ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
    for (const std::string name : {"new.bin", "folder", "pipe"}) {
        SCOPED_TRACE(name);
        // A pipe without a writer would hold up an open that waits for one.
        auto taking =
            std::async(std::launch::async, [&] { return file_lock(dir.path(name), 0ms).holds(); });
        ASSERT_EQ(taking.wait_for(2s), std::future_status::ready) << "it waits on the name";
        EXPECT_FALSE(taking.get());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.bin")));
}

TEST(file_lock, a_lock_moved_away_is_held_once_and_let_go_once) {
    temp_dir dir;
    const std::string map = dir.write("map.bin", {1});
    file_lock outer;
    {
        file_lock inner(map);
        outer = std::move(inner);
        EXPECT_FALSE(inner.holds());  // NOLINT(bugprone-use-after-move): what a move leaves
    }
    EXPECT_TRUE(outer.holds());
    EXPECT_THAT([&] { file_lock again(map, 0ms); }, ThrowsMessage<io_error>(HasSubstr(map)))
        << "the moved lock is still held";
    outer = file_lock();
    EXPECT_TRUE(file_lock(map, 0ms).holds());
}

}  // namespace
