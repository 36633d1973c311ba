#include "lib/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "lib/io/io_error.h"

namespace {

// A descriptor of the regular file at the path, for its lock, or -1 when there is none. Opened
// for reading without waiting, so that nothing at the name is changed or blocks the writer.
int open_for_lock(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    for (const int access : {O_RDONLY, O_WRONLY}) {
        const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                return fd;
            }
            ::close(fd);
            return -1;
        }
    }
    return -1;
}

// True while the path still leads to the file the descriptor holds: a writer that held the
// lock may have put a new file in its place.
bool still_at_path(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The errors of a file system that keeps no locks: the write goes on without one.
bool locks_unsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

}  // namespace

file_lock::file_lock(const std::string& path, std::chrono::milliseconds patience) {
    using clock = std::chrono::steady_clock;
    const auto give_up = clock::now() + patience;
    constexpr std::chrono::milliseconds pause{20};
    for (;;) {
        const int fd = open_for_lock(path);
        if (fd < 0) {
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (still_at_path(fd, path)) {
                fd_ = fd;
                return;
            }
            // Replaced while this one waited: the lock that counts is the new file's.
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            if (locks_unsupported(error)) {
                return;
            }
            throw io_error("Cannot lock " + path +
                           " against other writers: " + std::strerror(error));
        }
        if (clock::now() >= give_up) {
            throw io_error("Another program is writing " + path +
                           " (it holds the file's lock); nothing was written: try again once it "
                           "has finished");
        }
        std::this_thread::sleep_for(pause);
    }
}

file_lock::file_lock(file_lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

file_lock& file_lock::operator=(file_lock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

file_lock::~file_lock() {
    release();
}

void file_lock::release() {
    if (fd_ >= 0) {
        // Closing the only descriptor of the lock lets it go.
        ::close(fd_);
        fd_ = -1;
    }
}
