/*
 * Drives a background_writer through writes, removals and destruction, then checks both the disk
 * and the outcome texts it reported. Each test waits for the writer to be idle, or destroys it,
 * before looking at results.
 */
#include "lib/io/background_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Collects outcomes under a lock, since they may arrive from another thread. The callback keeps a
// pointer to this object, so it must be declared before the writer and outlive it.
struct told_failures {
    std::mutex mutex;
    std::vector<std::string> texts;
    background_writer::outcome record() {
        return [this](const std::string& failure) {
            const std::lock_guard<std::mutex> hold(mutex);
            texts.push_back(failure);
        };
    }
};

TEST(background_writer, leaves_the_file_as_the_last_job_says) {
    const temp_dir dir;
    const std::string path = dir.path("kept");
    told_failures told;
    background_writer writer(told.record());
    for (std::uint8_t round = 0; round < 20; ++round) {
        writer.write(path, std::vector<std::uint8_t>(100, round));
    }
    writer.wait_until_idle();
    // Rounds run from 0 to 19, so the last job's bytes are all 19.
    EXPECT_EQ(read_file(path), std::vector<std::uint8_t>(100, 19));
    writer.remove(path);
    writer.wait_until_idle();
    struct stat info {};
    EXPECT_NE(::stat(path.c_str(), &info), 0);
    writer.remove(path);  // gone already: no failure
    writer.wait_until_idle();
    for (const std::string& text : told.texts) {
        EXPECT_EQ(text, "");
    }
}

TEST(background_writer, tells_a_failure_naming_the_file_and_finishes_its_job_when_destroyed) {
    const temp_dir dir;
    told_failures told;
    {
        background_writer writer(told.record());
        writer.write(dir.path("missing/folder"), {1, 2, 3});
        // Settles the failing job before the next is queued, which fixes the order of the two
        // texts.
        writer.wait_until_idle();
        writer.write(dir.path("last"), {4});
    }
    // No wait precedes this read: the writer's destructor at the end of the scope has to finish
    // the job.
    EXPECT_EQ(read_file(dir.path("last")), (std::vector<std::uint8_t>{4}));
    ASSERT_EQ(told.texts.size(), 2u);
    EXPECT_NE(told.texts[0].find(dir.path("missing/folder")), std::string::npos) << told.texts[0];
    EXPECT_EQ(told.texts[1], "");
}

}  // namespace
