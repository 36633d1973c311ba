/*
 * Turns the document's change signals into delayed writes of this session's recovery file. A
 * signal starts a timer; when it fires, the unsaved sides are gathered into a record on the
 * window's thread and their bytes go to the background writer, whose outcome comes back as a
 * queued call. The session lock is taken before the first write, so holding it also means that a
 * recovery file may exist; removal and the clean close both go by that.
 */
#include "editor/document/recovery_keeper.h"

#include "editor/document/editor_document.h"
#include "lib/io/background_writer.h"
#include "lib/io/hmk_error.h"
#include "lib/session/recovery_folder.h"

recovery_keeper::recovery_keeper(editor_document& document, std::optional<std::string> folder,
                                 failure_report report)
    : QObject(&document),
      document_(document),
      folder_(std::move(folder)),
      session_(new_session_name()),
      report_(std::move(report)),
      writer_(std::make_unique<background_writer>([this](const std::string& failure) {
          // Told on the writer's thread; the report belongs to the window's.
          QMetaObject::invokeMethod(
              this, [this, failure] { written(failure); }, Qt::QueuedConnection);
      })) {
    // Single shot: a burst of changes brings one write, and the next change after it starts the
    // timer anew.
    delay_.setSingleShot(true);
    delay_.setInterval(delay_ms);
    connect(&delay_, &QTimer::timeout, this, [this] { hand_over(); });
    const auto changed = [this] { schedule(); };
    connect(&document, &editor_document::sectors_changed, this, changed);
    connect(&document, &editor_document::basic_changed, this, changed);
    connect(&document, &editor_document::file_changed, this, changed);
    connect(&document, &editor_document::clean_changed, this, changed);
}

recovery_keeper::~recovery_keeper() {
    // The write handed over last still reaches the disk; the lock goes with the keeper, so an
    // editor that ends without closing leaves its edits to the next start.
    writer_.reset();
}

std::string recovery_keeper::recovery_file() const {
    return folder_ ? recovery_path(*folder_, session_) : std::string();
}

void recovery_keeper::schedule() {
    // Not put off by the changes that follow: typing on still gets written within the delay.
    if (!ended_ && !delay_.isActive()) {
        delay_.start();
    }
}

// The timer is stopped because this write covers the change it was waiting for. A failure on the
// writer's thread is queued, so its report follows once the event loop runs again.
void recovery_keeper::write_now() {
    delay_.stop();
    hand_over();
    writer_->wait_until_idle();
}

void recovery_keeper::end_cleanly() {
    // Set first, so that a signal arriving from here on cannot start the timer again.
    ended_ = true;
    delay_.stop();
    // Without the lock no write was handed over, so there is nothing to remove. With it, the
    // recovery file goes before the lock does: another editor starting meanwhile still finds the
    // session locked.
    if (lock_) {
        writer_->remove(recovery_file());
        writer_->wait_until_idle();
        lock_->remove_file();
        lock_.reset();
    }
}

// A side's time moves only when its data or file differs from the last record. If one side changed
// at 1000 and the other brings a write at 1060, the first keeps 1000.
std::optional<recovery_record> recovery_keeper::record_now() {
    recovery_record record;
    for (const data_side side : {data_side::basic, data_side::additional}) {
        auto& last = last_written_[static_cast<std::size_t>(side)];
        if (!document_.unsaved(side)) {
            // Forgotten once saved, so a later edit gets a new time even if it leads back to the
            // same data.
            last.reset();
            continue;
        }
        const side_state now = document_.state_of(side);
        std::int64_t& changed_at = changed_at_[static_cast<std::size_t>(side)];
        if (!last || !last->same_data(now) || !last->same_file(now)) {
            last = now;
            changed_at = clock_();
        }
        // What the file held when the side last loaded or saved it goes along: a side restored
        // after a crash still asks before its save writes over another program's change.
        const std::optional<file_stamp> stamp = document_.stamp(side);
        if (side == data_side::basic) {
            record.basic = recovered_basic{now.file,
                                           changed_at,
                                           now.build,
                                           now.basic.patched,
                                           {now.basic.mines, now.basic.enemy_groups},
                                           stamp};
        } else {
            record.map = recovered_map{now.file, changed_at, now.sectors, stamp};
        }
    }
    return record.empty() ? std::nullopt : std::optional<recovery_record>(std::move(record));
}

void recovery_keeper::hand_over() {
    if (ended_ || !document_.history_started()) {
        return;
    }
    const std::optional<recovery_record> record = record_now();
    if (!record) {
        // The lock stays held after the removal; the next unsaved edit writes to the same file
        // again.
        if (lock_) {
            writer_->remove(recovery_file());
        }
        return;
    }
    try {
        take_lock();
        writer_->write(recovery_file(), recovery_bytes(*record));
    } catch (const hmk_error& error) {
        // Already on the window's thread, so this is called directly and shares the told-once rule
        // with the writer's failures.
        written(error.what());
    }
}

void recovery_keeper::take_lock() {
    if (lock_) {
        return;
    }
    if (!folder_) {
        throw hmk_error("there is no home folder to keep them in (HOME is not set)");
    }
    // The lock file lies in this folder, so the folder has to come first. If taking the lock
    // fails, lock_ stays empty and the next write tries again.
    make_recovery_folder(*folder_);
    lock_ = session_lock::take(lock_path(*folder_, session_));
    if (!lock_) {
        throw hmk_error("the lock file " + lock_path(*folder_, session_) +
                        " of this session cannot be made or locked");
    }
}

void recovery_keeper::written(const std::string& failure) {
    if (failure.empty()) {
        failing_ = false;
        return;
    }
    // The exchange marks the failure and gives the state before it: fail, fail, success, fail
    // makes two reports.
    if (!std::exchange(failing_, true) && report_) {
        report_("The unsaved edits cannot be kept for recovery after a crash: " + failure +
                "\rSave them to keep them.");
    }
}
