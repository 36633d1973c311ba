/*
 * Runs file jobs on one worker thread, fed through a single waiting slot guarded by the mutex. One
 * condition variable serves both the worker and those waiting for idle, hence notify_all.
 */
#include "lib/io/background_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lib/io/hmk_error.h"
#include "lib/io/replacing_file.h"

background_writer::background_writer(outcome told)
    : told_(std::move(told)), thread_([this] { work(); }) {}

// The worker looks at the slot before the stop flag, so join also waits for a job still in it.
background_writer::~background_writer() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void background_writer::write(const std::string& path, std::vector<std::uint8_t> bytes) {
    hand_in({path, std::move(bytes)});
}

void background_writer::remove(const std::string& path) {
    hand_in({path, std::nullopt});
}

// The slot is shared by all paths; a job replaced here is never reported.
void background_writer::hand_in(job next) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        waiting_ = std::move(next);
    }
    changed_.notify_all();
}

// Calling this from the outcome callback would never return, as busy_ is still set then.
void background_writer::wait_until_idle() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [this] { return !waiting_ && !busy_; });
}

void background_writer::work() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        changed_.wait(hold, [this] { return waiting_ || stopping_; });
        if (!waiting_) {
            return;  // stopping, with nothing left to do
        }
        const job doing = std::move(*waiting_);
        // Moving from the job leaves the optional engaged; without the reset it would run again.
        waiting_.reset();
        busy_ = true;
        hold.unlock();
        std::string failure;
        if (doing.bytes) {
            failure = replace_file_with(doing.path, *doing.bytes);
        } else if (::unlink(doing.path.c_str()) != 0 && errno != ENOENT) {
            failure = doing.path + " cannot be removed: " + std::strerror(errno);
        }
        // Told without the lock, so the callback may hand in a job, and before busy_ clears, so
        // idle means reported.
        told_(failure);
        hold.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

std::string replace_file_with(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    try {
        replacing_file file;
        if (!file.open(path)) {
            return path + " cannot be written: " + file.refusal();
        }
        file.write_bytes(bytes);
        file.commit();
        return {};
    } catch (const hmk_error& error) {
        return error.what();
    }
}
