#include "lib/io/file_stamp.h"
#include "lib/io/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::uint64_t prime_1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t prime_2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t prime_3 = 0x165667B19E3779F9ULL;

// A fast hash of a stream of bytes, eight at a time; it tells files apart, it guards nothing
// against a file made to collide.
class byte_hash {
  public:
    // Every part but the last a multiple of eight bytes long.
    void add(const std::uint8_t* bytes, std::size_t count) {
        std::size_t at = 0;
        for (; at + 8 <= count; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + at, count - at);
        if (count > at) {
            mix(tail ^ (static_cast<std::uint64_t>(count - at) << 56));
        }
        total_ += count;
    }
    std::uint64_t value() const {
        std::uint64_t h = state_ ^ (total_ * prime_3);
        h ^= h >> 33;
        h *= prime_2;
        h ^= h >> 29;
        h *= prime_3;
        return h ^ (h >> 32);
    }

  private:
    void mix(std::uint64_t word) {
        state_ ^= word * prime_2;
        state_ = std::rotl(state_, 31) * prime_1;
    }

    std::uint64_t state_ = prime_3;
    std::uint64_t total_ = 0;
};

}  // namespace

file_look look_at_file(const std::string& path) {
    file_look look;
    // Not blocking, so that a FIFO put at the name is refused below rather than waited on.
    const file_descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        const int error = errno;
        if (file.fd < 0 && (error == ENOENT || error == ENOTDIR)) {
            return look;
        }
        // What may not be opened is still told by its kind, which needs no read access.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            look.what = file_look::found::other_kind;
            return look;
        }
        look.what = file_look::found::unreadable;
        look.unreadable = std::strerror(error);
        return look;
    }
    if (!S_ISREG(info.st_mode)) {
        look.what = file_look::found::other_kind;
        return look;
    }
    file_stamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                        static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    byte_hash hash;
    std::array<std::uint8_t, 1 << 16> buffer{};
    std::int64_t left = hashed_bytes_limit;
    std::size_t filled = 0;
    while (left > 0) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size() - filled)));
        const ssize_t got = ::read(file.fd, buffer.data() + filled, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            look.what = file_look::found::unreadable;
            look.unreadable = std::strerror(errno);
            return look;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
        left -= got;
        // The hash takes whole words until the end, whatever sizes the reads come in.
        if (filled == buffer.size()) {
            hash.add(buffer.data(), filled);
            filled = 0;
        }
    }
    hash.add(buffer.data(), filled);
    stamp.hash = hash.value();
    look.what = file_look::found::file;
    look.stamp = stamp;
    return look;
}

std::optional<file_stamp> stamp_of(const std::string& path) {
    return look_at_file(path).stamp;
}

bool holds_other_bytes(const file_stamp& before, const file_stamp& now) {
    if (now.size != before.size || now.hash != before.hash) {
        return true;
    }
    // Bytes past the hashed ones are told changed by anything else that moved.
    return now.size > hashed_bytes_limit &&
           (now.modified_ns != before.modified_ns || now.device != before.device ||
            now.inode != before.inode);
}
