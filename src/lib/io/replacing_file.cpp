#include "lib/io/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/io/io_error.h"

namespace {

mode_t mode_for_new_file() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names once every symbolic link is followed, also a link that points to a
// file not yet made (that file is then created). Gives the path itself when it is no link,
// and nothing when the links go round in a circle.
bool follow_links(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) +
                                 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return false;
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        const auto slash = path.find_last_of('/');
        path = next.front() == '/' || slash == std::string::npos ? next
                                                                 : path.substr(0, slash + 1) + next;
    }
    return false;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

replacing_file::~replacing_file() {
    discard();
}

void replacing_file::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (in_place_ >= 0) {
        ::close(in_place_);
        in_place_ = -1;
    }
    held_.clear();
}

bool replacing_file::open(const std::string& path) {
    if (file_ != nullptr || in_place_ >= 0 || path.empty() || path.back() == '/') {
        return false;
    }
    std::string target = path;
    if (!follow_links(target)) {
        return false;
    }
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        return false;
    }
    target_ = target;
    if (open_temporary(exists, info)) {
        return true;
    }
    // The folder refuses a new file, or the file's owner would be lost: the file itself is
    // written, provided it may be. Nothing goes into it before commit().
    if (exists) {
        in_place_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (in_place_ >= 0) {
            return true;
        }
    }
    target_.clear();
    return false;
}

bool replacing_file::open_temporary(bool exists, const struct stat& info) {
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        return false;
    }
    std::vector<char> pattern(target_.begin(), target_.end());
    const std::string suffix = ".XXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    temporary_ = pattern.data();
    bool kept = ::fchmod(fd, exists ? info.st_mode & 07777 : mode_for_new_file()) == 0;
    if (exists && kept) {
        struct stat made {};
        kept = ::fstat(fd, &made) == 0 &&
               ((made.st_uid == info.st_uid && made.st_gid == info.st_gid) ||
                ::fchown(fd, info.st_uid, info.st_gid) == 0);
        // A change of owner may clear the set-id bits; they are put back.
        kept = kept && ::fchmod(fd, info.st_mode & 07777) == 0;
    }
    file_ = kept ? ::fdopen(fd, "wb") : nullptr;
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    return true;
}

void replacing_file::fail(const std::string& what) {
    const std::string reason = std::strerror(errno);
    discard();
    throw io_error(what + ": " + reason + " (" + target_ + ")");
}

void replacing_file::write_byte(std::uint8_t value) {
    write_bytes({&value, 1});
}

void replacing_file::write_bytes(std::span<const std::uint8_t> bytes) {
    if (in_place_ >= 0) {
        held_.insert(held_.end(), bytes.begin(), bytes.end());
        return;
    }
    if (file_ == nullptr) {
        throw io_error("File not open (" + target_ + ")");
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail("Write error");
    }
}

void replacing_file::commit_in_place() {
    if (!write_all(in_place_, held_) ||
        ::ftruncate(in_place_, static_cast<off_t>(held_.size())) != 0 || ::fsync(in_place_) != 0) {
        fail("Write error");
    }
    const int fd = in_place_;
    in_place_ = -1;
    held_.clear();
    if (::close(fd) != 0) {
        fail("Close error");
    }
}

void replacing_file::commit() {
    if (in_place_ >= 0) {
        commit_in_place();
        return;
    }
    if (file_ == nullptr) {
        throw io_error("File not open (" + target_ + ")");
    }
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        fail("Write error");
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        fail("Close error");
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("Cannot replace the file");
    }
    temporary_.clear();
}
