// The stamp that tells whether another program wrote a file since the editor loaded or saved
// it: the bytes decide, whatever the file's time says.
#include "lib/io/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

std::vector<std::uint8_t> counting_bytes(std::size_t size) {
    return patterned_bytes(size, 7);
}

// Puts the file's modification time back to what the stamp saw, as a writer within one tick
// of the clock would leave it.
void set_modified(const std::string& path, const file_stamp& stamp) {
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(stamp.modified_ns / 1'000'000'000),
                                static_cast<long>(stamp.modified_ns % 1'000'000'000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(file_stamp, a_change_of_the_bytes_is_told_however_the_file_was_written) {
    // Sizes around the hash's words and reads: one byte, a word and a half, a read and a byte.
    for (const std::size_t size : {std::size_t{1}, std::size_t{12}, std::size_t{2304},
                                   std::size_t{65536 + 1}, std::size_t{3'000'000}}) {
        SCOPED_TRACE(size);
        const auto bytes = counting_bytes(size);
        const struct {
            const char* what;
            std::size_t at;  // the byte changed in place, its time put back
        } places[] = {
            {"the first byte", 0}, {"the last byte", size - 1}, {"a middle byte", size / 2}};
        for (const auto& place : places) {
            SCOPED_TRACE(place.what);
            temp_dir dir;
            const auto path = dir.write("map.bin", bytes);
            const auto before = stamp_of(path);
            ASSERT_TRUE(before.has_value());
            EXPECT_EQ(before->size, static_cast<std::int64_t>(size));
            patch_file(path, static_cast<std::int64_t>(place.at),
                       {static_cast<std::uint8_t>(bytes[place.at] ^ 0x40)});
            set_modified(path, *before);
            const auto now = stamp_of(path);
            ASSERT_TRUE(now.has_value());
            EXPECT_EQ(now->modified_ns, before->modified_ns);
            EXPECT_TRUE(holds_other_bytes(*before, *now));
        }
    }
}

TEST(file_stamp, the_same_bytes_again_are_no_change_and_the_file_shows_who_it_is) {
    temp_dir dir;
    const auto bytes = counting_bytes(2304);
    const auto path = dir.write("map.bin", bytes);
    const auto first = stamp_of(path);
    ASSERT_TRUE(first.has_value());

    // Put back by a rename, as a safe writer does: another inode, the same bytes.
    dir.write("new.bin", bytes);
    std::filesystem::rename(dir.path("new.bin"), path);
    const auto renamed = stamp_of(path);
    ASSERT_TRUE(renamed.has_value());
    EXPECT_NE(renamed->inode, first->inode);
    EXPECT_FALSE(holds_other_bytes(*first, *renamed));

    // Shorter by a byte, longer by a byte, the bytes swapped in pairs.
    const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    auto longer = bytes;
    longer.push_back(0);
    auto swapped = bytes;
    for (std::size_t i = 0; i + 8 < swapped.size(); i += 16) {
        std::swap_ranges(swapped.begin() + i, swapped.begin() + i + 8, swapped.begin() + i + 8);
    }
    for (const auto& other : {shorter, longer, swapped}) {
        write_file(path, other);
        const auto now = stamp_of(path);
        ASSERT_TRUE(now.has_value());
        EXPECT_TRUE(holds_other_bytes(*first, *now));
    }
}

TEST(file_stamp, past_the_hashed_bytes_the_time_tells_a_change) {
    temp_dir dir;
    const auto path = dir.path("long.bin");
    make_sparse_file(path, hashed_bytes_limit + 10);
    const auto before = stamp_of(path);
    ASSERT_TRUE(before.has_value());
    patch_file(path, hashed_bytes_limit + 5, {1});
    const auto now = stamp_of(path);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->hash, before->hash) << "the changed byte lies past the hash";
    EXPECT_TRUE(holds_other_bytes(*before, *now));
    EXPECT_FALSE(holds_other_bytes(*before, *before));
}

// A save asks before it writes over a file it cannot compare, but a name with nothing behind
// it holds nothing to lose, and what is no regular file no save replaces: the look tells them
// apart, and gives a stamp only for a regular file that could be read.
TEST(file_stamp, a_look_tells_a_file_gone_from_one_that_cannot_be_read) {
    using found = file_look::found;
    temp_dir dir;
    std::filesystem::create_directory(dir.path("folder"));
    ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
    const auto target = dir.write("target.bin", {1, 2, 3});
    std::filesystem::create_symlink(target, dir.path("link.bin"));
    std::filesystem::create_symlink(dir.path("missing"), dir.path("dangling.bin"));
    const auto locked = dir.write("locked.bin", {4, 5, 6});
    ::chmod(locked.c_str(), 0200);
    const struct {
        const char* name;
        found what;
        const char* unreadable;
    } cases[] = {
        {"missing", found::gone, ""},      {"target.bin/below", found::gone, ""},
        {"dangling.bin", found::gone, ""}, {"folder", found::other_kind, ""},
        {"pipe", found::other_kind, ""},   {"locked.bin", found::unreadable, "Permission denied"},
        {"link.bin", found::file, ""},
    };
    const file_permissions_count as_for_anyone;
    if (!as_for_anyone.in_force()) {
        GTEST_SKIP() << "a file the test may not read cannot be made";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const file_look look = look_at_file(dir.path(c.name));
        EXPECT_EQ(look.what, c.what);
        EXPECT_EQ(look.unreadable, c.unreadable);
        EXPECT_EQ(look.stamp.has_value(), c.what == found::file);
        EXPECT_EQ(stamp_of(dir.path(c.name)), look.stamp);
    }
    EXPECT_EQ(stamp_of(dir.path("link.bin")), stamp_of(target)) << "a link leads to its file";
}

}  // namespace
