/*
 * Ties an flock to one open descriptor: closing it lets the lock go, and an fd_ of -1 marks an
 * object that holds nothing. Moves hand the descriptor on, while destruction, assignment and file
 * removal all end in release().
 */
#include "lib/session/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

std::optional<session_lock> session_lock::take(const std::string& path) {
    // Closed on exec: a program the editor starts (the desktop's browser) must not keep the
    // lock after the editor has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::nullopt;
    }
    // With LOCK_NB a held lock fails at once; no object owns the descriptor yet, so it is closed
    // here.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return session_lock(fd, path);
}

session_lock::session_lock(session_lock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

session_lock& session_lock::operator=(session_lock&& other) noexcept {
    if (this != &other) {
        // Overwriting fd_ without this would leak the descriptor and keep its lock held.
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

session_lock::~session_lock() {
    release();
}

void session_lock::remove_file() {
    // A moved-from object must not unlink the file: its lock now belongs to another object.
    if (fd_ >= 0) {
        ::unlink(path_.c_str());
    }
    release();
}

void session_lock::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
