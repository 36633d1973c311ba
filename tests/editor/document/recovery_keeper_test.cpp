// The recovery file of the running editor: written after every committed change of the
// document while something is unsaved, gone once nothing is.
#include "editor/document/recovery_keeper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUndoStack>
#include <memory>

#include "editor/document/basic_operations.h"
#include "editor/document/document_fixture.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/session/session_lock.h"
#include "support/temp_dir.h"

namespace {

// Any failure of stat counts as absent, including a path whose parent is not a folder.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A started document with a recovery keeper watching it. The base and the members are built in
// order, so document, dir and reports exist before the keeper that uses them, and the keeper is
// destroyed before they are. Keep it declared last.
struct kept_session : started_document {
    temp_dir dir;
    std::vector<std::string> reports;
    std::unique_ptr<recovery_keeper> keeper = std::make_unique<recovery_keeper>(
        document, dir.path("state/hmktlx"),
        [this](const std::string& text) { reports.push_back(text); });
    kept_session() {
        // A fixed clock lets a case compare the time in the record with an exact number.
        keeper->set_clock([] { return std::int64_t{1797000000}; });
    }

    // Swaps the ending ".recovery" for ".lock", so "x.recovery" gives "x.lock". The name must end
    // that way, and the keeper must still exist, since the path is asked of it.
    std::string lock_file() const {
        const std::string file = keeper->recovery_file();
        return file.substr(0, file.size() - std::string(".recovery").size()) + ".lock";
    }
    // Reads the recovery file back from disk. It returns nothing when the file cannot be opened; a
    // file that opens but cannot be read as a record also fails the running case, with the refusal
    // as its message.
    std::optional<recovery_record> kept() const {
        byte_file file;
        if (!file.open(keeper->recovery_file(), file_access::read_only)) {
            return std::nullopt;
        }
        file_source source(file);
        recovery_reading reading = read_recovery(source);
        EXPECT_TRUE(reading.record) << reading.refusal;
        return reading.record;
    }
    // Runs the event loop, whose timer hands the writes over, until the recovery file stands
    // (or is gone).
    bool file_comes_to(bool standing) const {
        QElapsedTimer waited;
        waited.start();
        // The limit of 10 seconds turns a write that never comes into a failed expectation instead
        // of a hang; the state is looked at once more after the loop to give the answer.
        while (exists(keeper->recovery_file()) != standing && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return exists(keeper->recovery_file()) == standing;
    }
};

TEST(recovery_keeper, writes_after_each_change_and_removes_once_nothing_is_unsaved) {
    kept_session session;
    session.keeper->write_now();
    EXPECT_FALSE(exists(session.keeper->recovery_file())) << "nothing unsaved, nothing written";
    EXPECT_FALSE(exists(session.lock_file()));

    set_sector_field(session.document, sector_field::red_shirts, 213);
    // No write_now here: the edit alone must lead to the write once the event loop runs.
    ASSERT_TRUE(session.file_comes_to(true));
    std::optional<recovery_record> kept = session.kept();
    ASSERT_TRUE(kept && kept->map);
    // A record holds just the sides with unsaved changes, and the basic side was not touched.
    EXPECT_FALSE(kept->basic);
    EXPECT_EQ(kept->map->sectors, session.document.sectors());
    EXPECT_EQ(kept->map->file, "");
    EXPECT_EQ(kept->map->time, 1797000000);

    session.sectors_history().undo();
    EXPECT_TRUE(session.file_comes_to(false)) << "the undo left nothing unsaved";
    session.sectors_history().redo();
    ASSERT_TRUE(session.file_comes_to(true));
    EXPECT_EQ(session.kept()->map->sectors, session.document.sectors());
    EXPECT_TRUE(session.reports.empty());
}

TEST(recovery_keeper, keeps_only_the_sides_a_save_left_unsaved) {
    kept_session session;
    editor_document& document = session.document;
    // Both sides are edited, so the first record holds both and each save below can be seen to
    // take one away.
    set_enemy_value(document, 2, 6, 33);
    set_patched(document, true);
    set_sector_field(document, sector_field::sector_type, type_named("Shelter"));
    session.keeper->write_now();
    std::optional<recovery_record> kept = session.kept();
    ASSERT_TRUE(kept && kept->basic && kept->map);
    EXPECT_EQ(kept->basic->settings.enemy_groups[2].data[6], 33);
    EXPECT_TRUE(kept->basic->patched);
    // No executable was loaded, so the kept settings carry the build -1 of the defaults.
    EXPECT_EQ(kept->basic->build, -1);

    document.mark_saved(data_side::additional, session.dir.path("saved.bin"));
    session.keeper->write_now();
    kept = session.kept();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->basic);
    EXPECT_FALSE(kept->map);

    document.mark_saved(data_side::basic, session.dir.path("hmk.exe"), 2);
    // With the second side saved too, nothing is left to keep, and this write removes the file
    // instead of making an empty record.
    session.keeper->write_now();
    EXPECT_FALSE(exists(session.keeper->recovery_file()));
}

// A side keeps what its file held when it was loaded, not what the file holds when the edits
// are written: a change made since by another program is then told after a crash too.
TEST(recovery_keeper, keeps_what_the_file_held_when_the_side_loaded_it) {
    kept_session session;
    editor_document& document = session.document;
    const std::string file = session.dir.write("my.bin", chosen_map(2));
    // The stamp is taken before the file is overwritten below. Were it taken afterwards, it would
    // match the new content and the change could not be told.
    const std::optional<file_stamp> loaded = stamp_of(file);
    ASSERT_TRUE(loaded);
    load_sectors(document, sectors_of(chosen_map(2)), file, "Open");
    document.remember_stamp(data_side::additional, file, loaded);
    set_sector_field(document, sector_field::red_shirts, 99);
    // An edit of the basic side puts it into the record as well, to show a side without a file
    // being kept without a stamp.
    set_enemy_value(document, 2, 6, 33);
    // The order matters: the file changes after the load and before the write, so a stamp read at
    // writing time would differ from the one expected.
    write_file(file, chosen_map(5));
    session.keeper->write_now();

    const std::optional<recovery_record> kept = session.kept();
    ASSERT_TRUE(kept && kept->map && kept->basic);
    EXPECT_EQ(kept->map->file, file);
    EXPECT_EQ(kept->map->stamp, loaded);
    EXPECT_FALSE(kept->basic->stamp) << "the defaults are no file";
}

TEST(recovery_keeper, holds_its_lock_while_it_lives_and_a_clean_end_leaves_nothing) {
    {
        kept_session session;
        set_sector_field(session.document, sector_field::black_shirts, 203);
        session.keeper->write_now();
        ASSERT_TRUE(exists(session.keeper->recovery_file()));
        // The lock is refused even to the same process while the keeper holds it.
        EXPECT_FALSE(session_lock::take(session.lock_file())) << "a running session's lock";

        session.keeper->end_cleanly();
        EXPECT_FALSE(exists(session.keeper->recovery_file()));
        EXPECT_FALSE(exists(session.lock_file()));
        // The document outlives the clean end and can still change, but neither the edit nor an
        // explicit write may bring the file back.
        set_sector_field(session.document, sector_field::black_shirts, 204);
        session.keeper->write_now();
        EXPECT_FALSE(exists(session.keeper->recovery_file())) << "written after the end";
    }
    // An editor that ends without closing leaves its edits, and its lock for the taking.
    kept_session session;
    set_sector_field(session.document, sector_field::black_shirts, 205);
    session.keeper->write_now();
    // Both paths are fetched while the keeper exists, because they are asked of it and it is gone
    // after the reset.
    const std::string recovery = session.keeper->recovery_file();
    const std::string lock = session.lock_file();
    // Destroying the keeper without end_cleanly stands for the unclosed editor: the recovery file
    // stays and the lock is free.
    session.keeper.reset();
    EXPECT_TRUE(exists(recovery));
    EXPECT_TRUE(session_lock::take(lock)) << "the lock let go with the session";
}

TEST(recovery_keeper, reports_once_when_the_edits_cannot_be_kept) {
    kept_session session;
    // The keeper's folder lies under "state", so a plain file of that name makes each write fail.
    // It is put there before the first edit, so no write has succeeded earlier.
    session.dir.write_text("state", "a file where the folder belongs");
    set_sector_field(session.document, sector_field::red_shirts, 211);
    session.keeper->write_now();
    // A second edit and write fail in the same way, yet the count below stays at one report.
    set_sector_field(session.document, sector_field::red_shirts, 212);
    session.keeper->write_now();
    ASSERT_EQ(session.reports.size(), 1u);
    EXPECT_NE(session.reports[0].find(session.dir.path("state")), std::string::npos)
        << session.reports[0];
}

}  // namespace
