/*
 * Turns a path argument into a byte source that can be read at any position. The constructor picks
 * the way by the kind of file: a regular file is opened and read in place, a directory is refused,
 * and standard input or another stream is copied into memory under a limit. source() then hands
 * out whichever of the two was set up, and close_input() comes after the last read.
 */
#include "programs/hmktool/tool_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "programs/hmktool/tool_command.h"

bool is_standard_input(const std::string& path) {
    return path == "-";
}

void refuse_unreadable(const std::string& path, int error) {
    throw tool_error(path + ": cannot be read: " + std::strerror(error));
}

void check_readable(const std::string& path) {
    struct stat info {};
    // The || stops at the first call that fails, so errno below still belongs to that call.
    if (::stat(path.c_str(), &info) != 0 || ::access(path.c_str(), R_OK) != 0) {
        refuse_unreadable(path, errno);
    }
    // stat and access both succeed on a readable directory, so the reason is supplied here by
    // hand.
    if (S_ISDIR(info.st_mode)) {
        refuse_unreadable(path, EISDIR);
    }
}

tool_input::tool_input(const std::string& path, std::int64_t limit)
    : tool_input(path, [limit](std::span<const std::uint8_t>) { return limit; }) {}

tool_input::tool_input(const std::string& path, const stream_limit& limit) : path_(path) {
    if (is_standard_input(path)) {
        read_stream(STDIN_FILENO, limit);
        return;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        refuse_unreadable(path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        refuse_unreadable(path, EISDIR);
    }
    if (S_ISREG(info.st_mode)) {
        // Cleared first, so that a failure that sets no errno is told as EACCES and not with a
        // stale reason.
        errno = 0;
        if (!file_.open_for_reading(path)) {
            refuse_unreadable(path, errno != 0 ? errno : EACCES);
        }
        file_source_.emplace(file_);
        return;
    }
    // A stream: opened as cat opens it, waiting for a FIFO's writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        refuse_unreadable(path, errno);
    }
    try {
        read_stream(descriptor, limit);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    ::close(descriptor);
}

void tool_input::read_stream(int descriptor, const stream_limit& limit_of) {
    constexpr std::size_t piece = std::size_t{64} * 1024;
    std::optional<std::int64_t> limit;
    for (;;) {
        const std::size_t filled = bytes_.size();
        bytes_.resize(filled + piece);
        const ssize_t got = ::read(descriptor, bytes_.data() + filled, piece);
        if (got < 0 && errno == EINTR) {
            // Takes back the room added for this read; without it the piece's zero bytes would
            // stay in the data.
            bytes_.resize(filled);
            continue;
        }
        if (got < 0) {
            refuse_unreadable(path_, errno);
        }
        bytes_.resize(filled + static_cast<std::size_t>(got));
        // Asked once, when the head is full or the stream has ended. A pipe that gives 4096 bytes
        // a read has its limit set after the 16th; an empty stream gets an empty head.
        if (!limit && (bytes_.size() >= head_size || got == 0)) {
            limit = limit_of(
                std::span<const std::uint8_t>(bytes_).first(std::min(bytes_.size(), head_size)));
        }
        // Tested after each piece, so memory passes the limit by less than one piece. With a limit
        // of 100000, full reads reach 65536, then 131072, which is refused; a stream of exactly
        // 100000 passes.
        if (limit && static_cast<std::int64_t>(bytes_.size()) > *limit) {
            throw tool_error(path_ + ": cannot be read: the stream holds more than " +
                             std::to_string(*limit) +
                             " bytes, more than any file this command reads");
        }
        if (got == 0) {
            break;
        }
    }
    // Made only after the last resize, since the span points into bytes_ and a resize may move
    // them.
    memory_.emplace(std::span<const std::uint8_t>(bytes_));
}

byte_source& tool_input::source() {
    if (memory_) {
        return *memory_;
    }
    return *file_source_;
}

void tool_input::close_input() {
    if (file_source_) {
        close_checked(file_);
    }
}
