// Two writers of one game executable at once. The test is the slow one: it holds the file's
// lock, as every writer of the file takes it, and writes its blocks with a pause between them,
// while hmktool imports other data into the same file.
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "lib/io/file_lock.h"
#include "support/exe_fixture.h"
#include "tool_runs.h"

namespace {

using namespace std::chrono_literals;

// Without the lock hmktool would write all its blocks during the pause, and the test's later
// blocks would then land over them: mines of one writer, incomes and groups of the other.
TEST(tool_concurrent_writers, an_import_waits_for_a_writer_halfway_and_never_mixes_their_blocks) {
    const struct {
        const char* what;
        std::chrono::milliseconds pause;  // between the test's first block and its others
        int status;
        bool imported_data_wins;
    } cases[] = {
        {"the writer finishes while hmktool waits", 600ms, 0, true},
        {"the writer takes longer than hmktool waits", file_lock::default_patience + 2000ms, 2,
         false},
    };
    const build_sheet& sheet = sheet_of(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir dir;
        const std::string source = make_executable(dir, 1, "source.exe");
        const block_bytes imported = odd_blocks(1);
        put_blocks(source, sheet, imported);
        const std::string text = dir.path("basic.txt");
        ASSERT_EQ(run_hmktool({"export", source, "-o", text}).status, 0);
        const std::string exe = make_executable(dir, 1);
        const block_bytes theirs = odd_blocks(2);

        std::future<process_result> import;
        {
            const file_lock held(exe);
            patch_file(exe, sheet.mine_block, theirs.mines);
            import = std::async(std::launch::async,
                                [&] { return run_hmktool({"import", text, "-o", exe});
        });
        std::this_thread::sleep_for(c.pause);
        patch_file(exe, sheet.income_block, theirs.incomes);
        patch_file(exe, sheet.enemy_block, theirs.groups);
    }
    const process_result run = import.get();

    EXPECT_EQ(run.status, c.status) << run.err;
    const block_bytes found = blocks_in(exe, sheet);
    EXPECT_TRUE(found == (c.imported_data_wins ? imported : theirs))
        << "the blocks are not one writer's whole data";
    if (c.status != 0) {
        EXPECT_EQ(run.err, "hmktool: Another program is writing " + exe +
                               " (it holds the file's lock); nothing was written: try again "
                               "once it has finished\n");
    }
}
}  // namespace

}  // namespace
