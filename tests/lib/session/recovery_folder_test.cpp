/*
 * Checks where recovery files are kept, how their folder is made and searched, and how a lock file
 * marks a session as in use. The folder's place is worked out from two given values, so no
 * environment variable has to be set, and the tests that touch the disk work inside a temp_dir.
 */
#include "lib/session/recovery_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "lib/io/io_error.h"
#include "lib/session/session_lock.h"
#include "support/temp_dir.h"

namespace {

// A state folder that is unset, empty or relative falls back to the home folder, which must be a
// full path as well. If neither will do, there is no folder.
TEST(recovery_folder, lies_among_the_users_state_given_by_a_full_path) {
    const struct {
        const char* state_home;
        const char* home;
        std::optional<std::string> folder;
    } cases[] = {
        {"/state", "/home/me", "/state/hmktlx"},
        {nullptr, "/home/me", "/home/me/.local/state/hmktlx"},
        {"", "/home/me", "/home/me/.local/state/hmktlx"},
        {"state", "/home/me", "/home/me/.local/state/hmktlx"},
        {nullptr, "home/me", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so unset values are printed as a word.
        EXPECT_EQ(recovery_folder_for(c.state_home, c.home), c.folder)
            << (c.state_home ? c.state_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(recovery_folder, is_made_for_the_user_alone_and_refused_over_a_file) {
    const temp_dir dir;
    const std::string folder = dir.path("state/deeper/hmktlx");
    // The parents state and deeper are missing too and must be made on the way.
    make_recovery_folder(folder);
    make_recovery_folder(folder);  // there already
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    dir.write_text("file", "x");
    EXPECT_THROW(make_recovery_folder(dir.path("file")), io_error);
}

TEST(recovery_folder, tells_sessions_with_recovery_files_from_those_with_only_a_lock) {
    const temp_dir dir;
    for (const char* name :
         {"a.recovery", "a.lock", "b.lock", "c.recovery", "d.recovery.unreadable", "notes.txt"}) {
        dir.write_text(name, "");
    }
    const sessions_in_folder found = sessions_in(dir.dir());
    // Session a has a lock as well but is listed once, here. The ending must close the name, which
    // leaves out d.recovery.unreadable.
    EXPECT_EQ(found.with_recovery, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(found.lock_only, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(sessions_in(dir.path("missing")).with_recovery.empty());
    EXPECT_NE(new_session_name(), new_session_name());
}

TEST(session_lock, is_held_by_one_until_it_lets_go_and_can_remove_its_file) {
    const temp_dir dir;
    const std::string path = dir.path("s.lock");
    std::optional<session_lock> first = session_lock::take(path);
    ASSERT_TRUE(first);
    // Asked for by the same process, so the lock must also keep out a second taker within one
    // program.
    EXPECT_FALSE(session_lock::take(path));
    first.reset();
    std::optional<session_lock> second = session_lock::take(path);
    ASSERT_TRUE(second);
    second->remove_file();
    struct stat info {};
    EXPECT_NE(::stat(path.c_str(), &info), 0);
    // A lock file that cannot be created gives an empty result, just like a lock already held.
    EXPECT_FALSE(session_lock::take(dir.path("missing/s.lock")));
}

}  // namespace
