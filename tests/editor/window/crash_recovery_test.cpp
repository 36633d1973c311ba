// An editor killed with SIGKILL loses none of its edits: the next one restores them, and what it
// saves is byte for byte what the killed one held. Both editors run in processes of their own
// (recovery_child.cpp).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/session/recovery_file.h"
#include "lib/session/recovery_folder.h"
#include "support/child_process.h"
#include "support/map_fixture.h"
#include "support/program_files.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

pid_t start_program(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    return ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : -1;
}

// What the one recovery file in the folder holds once it holds both sides; nothing when the
// editor ends first (its status is then in `status`) or none comes in time.
std::optional<recovery_record> wait_for_recovery(const std::string& folder, pid_t editor,
                                                 int& status) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
        if (::waitpid(editor, &status, WNOHANG) == editor) {
            ADD_FAILURE() << "the editor ended by itself";
            return std::nullopt;
        }
        const sessions_in_folder found = sessions_in(folder);
        if (found.with_recovery.size() == 1) {
            byte_file file;
            if (file.open(recovery_path(folder, found.with_recovery[0]), file_access::read_only)) {
                file_source source(file);
                const recovery_reading reading = read_recovery(source);
                EXPECT_TRUE(reading.record) << "a torn recovery file: " << reading.refusal;
                if (reading.record && reading.record->basic && reading.record->map) {
                    return reading.record;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST(crash_recovery, a_killed_editors_edits_come_back_byte_for_byte) {
    temp_dir dir;
    write_minimal_program_files(dir);
    const std::string map = dir.write("my.bin", chosen_map(2));
    const std::string folder = *recovery_folder();

    const pid_t editor = start_program({HMK_RECOVERY_CHILD, "edit", dir.prefix(), map});
    ASSERT_GT(editor, 0);
    int status = 0;
    const std::optional<recovery_record> kept = wait_for_recovery(folder, editor, status);
    if (::kill(editor, SIGKILL) == 0) {
        ::waitpid(editor, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_TRUE(kept) << "no recovery file was written";
    EXPECT_EQ(kept->map->file, map);

    const process_result restored = run_process({HMK_RECOVERY_CHILD, "restore", dir.prefix()});
    EXPECT_EQ(restored.status, 0) << restored.err;
    sector_table expected = sectors_of(chosen_map(2));
    expected[35].sector_type = 7;
    expected[200].red_shirts = 99;
    const map_bytes expected_bytes = map_data_bytes(expected);
    EXPECT_EQ(read_file(map),
              std::vector<std::uint8_t>(expected_bytes.begin(), expected_bytes.end()));
    // The close was clean: nothing is left to offer.
    const sessions_in_folder left = sessions_in(folder);
    EXPECT_TRUE(left.with_recovery.empty());
    EXPECT_TRUE(left.lock_only.empty());
}

}  // namespace
