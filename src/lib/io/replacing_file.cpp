#include "lib/io/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/io/folder_sync.h"
#include "lib/io/followed_links.h"
#include "lib/io/io_error.h"
#include "lib/io/new_file_mode.h"
#include "lib/io/pseudo_file_systems.h"
#include "lib/io/temporary_files.h"

namespace {

mode_t mode_for_new_file() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all the bytes at the descriptor's position, or at `offset` when it is not negative.
bool write_all(int fd, std::span<const std::uint8_t> bytes, off_t offset = -1) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                       : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                                  offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Bytes are handed to the system in pieces of this size.
constexpr std::size_t piece_size = std::size_t{64} * 1024;
// Written in place, a file up to this size waits in memory for commit(); a larger one waits in
// a spool file, so that a large picture never has to fit in memory.
constexpr std::size_t held_in_memory = std::size_t{1024} * 1024;

// An unnamed file in the system's temporary folder that holds what is to be written in place;
// it vanishes with its descriptor. -1 with errno when none can be made.
int make_spool() {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    const int fd = unnamed_temporary_maker(folder, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string pattern = folder + "/hmk-spool.XXXXXX";
    const int named = make_named_temporary(pattern);
    if (named >= 0) {
        remove_named_temporary(pattern);
    }
    return named;
}

}  // namespace

replacing_file::~replacing_file() {
    discard();
}

void replacing_file::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        remove_named_temporary(temporary_);
        temporary_.clear();
    }
    if (spool_ >= 0) {
        ::close(spool_);
        spool_ = -1;
    }
    spooled_ = 0;
    buffer_.clear();
    way_ = way::closed;
}

bool replacing_file::open(const std::string& path, devices to_devices) {
    refusal_.clear();
    if (open_target(path, to_devices)) {
        return true;
    }
    const int error = errno;
    if (refusal_.empty()) {
        refusal_ = std::strerror(error);
    }
    errno = error;
    return false;
}

bool replacing_file::open_target(const std::string& path, devices to_devices) {
    if (way_ != way::closed || path.empty() || path.back() == '/') {
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    std::string target = path;
    if (!follow_links(target)) {
        errno = ELOOP;
        return false;
    }
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        if (to_devices == devices::write_directly &&
            (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
            return open_device(target);
        }
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        return false;
    }
    // Writing a "file" there switches something in the running system, and in place it would
    // take effect although the save then fails: nothing is opened there.
    if (const auto system = pseudo_file_system_of(target)) {
        errno = EPERM;
        refusal_ = "it lies on " + *system +
                   ", a file system of the kernel's own that holds no files to save";
        return false;
    }
    target_ = target;
    if (open_temporary(exists, info)) {
        return true;
    }
    // The folder refuses a new file, or the file's owner would be lost: the file itself is
    // written, provided it may be. Nothing goes into it before commit(). Read access too, where
    // it is given, lets the system reserve the file's new size on any file system.
    if (exists) {
        for (const int access : {O_RDWR, O_WRONLY}) {
            fd_ = ::open(target_.c_str(), access | O_CLOEXEC | O_NONBLOCK);
            if (fd_ >= 0) {
                way_ = way::in_place;
                return true;
            }
        }
    }
    target_.clear();
    return false;
}

bool replacing_file::open_device(const std::string& target) {
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    target_ = target;
    way_ = way::device;
    return true;
}

bool replacing_file::keep_attributes(int fd, bool exists, const struct stat& info) {
    if (!exists) {
        const int error = set_new_file_mode(fd, mode_for_new_file());
        errno = error;
        return error == 0;
    }
    if (::fchmod(fd, info.st_mode & 07777) != 0) {
        return false;
    }
    struct stat made {};
    return ::fstat(fd, &made) == 0 &&
           ((made.st_uid == info.st_uid && made.st_gid == info.st_gid) ||
            ::fchown(fd, info.st_uid, info.st_gid) == 0) &&
           // A change of owner may clear the set-id bits; they are put back.
           ::fchmod(fd, info.st_mode & 07777) == 0;
}

bool replacing_file::open_temporary(bool exists, const struct stat& info) {
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        return false;
    }
    const int unnamed = unnamed_temporary_maker(folder_of(target_), 0600);
    if (unnamed >= 0) {
        if (!keep_attributes(unnamed, exists, info)) {
            ::close(unnamed);
            return false;
        }
        fd_ = unnamed;
        way_ = way::unnamed;
        return true;
    }
    // Named after the target where its name takes the suffix, so that a user who finds one
    // knows what it was; under a short name where it does not.
    std::string pattern = target_ + ".XXXXXX";
    int named = make_named_temporary(pattern);
    if (named < 0 && errno == ENAMETOOLONG) {
        pattern = short_temporary_pattern(target_);
        named = make_named_temporary(pattern);
    }
    if (named < 0) {
        return false;
    }
    temporary_ = pattern;
    fd_ = named;
    way_ = way::named;
    if (!keep_attributes(named, exists, info)) {
        discard();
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
    if (way_ == way::closed) {
        throw io_error("File not open (" + target_ + ")");
    }
    if (way_ != way::in_place && bytes.size() >= piece_size) {
        // A piece as large as those the buffer gathers goes to the file as it is, without
        // being copied into the buffer first.
        if (!buffer_.empty()) {
            flush_buffer();
        }
        if (!write_all(fd_, bytes)) {
            fail("Write error");
        }
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (way_ == way::in_place && spool_ < 0) {
        if (buffer_.size() > held_in_memory) {
            spill_to_spool();
        }
    } else if (buffer_.size() >= piece_size) {
        flush_buffer();
    }
}

void replacing_file::flush_buffer() {
    const int to = way_ == way::in_place ? spool_ : fd_;
    if (!write_all(to, buffer_)) {
        fail("Write error");
    }
    if (way_ == way::in_place) {
        spooled_ += static_cast<std::int64_t>(buffer_.size());
    }
    buffer_.clear();
}

void replacing_file::spill_to_spool() {
    spool_ = make_spool();
    if (spool_ < 0) {
        fail("No room for the bytes to write in the temporary folder");
    }
    flush_buffer();
}

void replacing_file::commit_in_place() {
    if (spool_ >= 0) {
        flush_buffer();
    }
    const std::int64_t size = spool_ >= 0 ? spooled_ : static_cast<std::int64_t>(buffer_.size());
    // Neither a stop signal nor a full disk may leave the file half written: the signals wait,
    // and the whole new size is reserved before the first byte of the file changes. Should the
    // reservation fail, the file gets back its old size and bytes.
    const stop_signals_held held;
    struct stat before {};
    if (::fstat(fd_, &before) != 0) {
        fail("Write error");
    }
    if (size > 0) {
        const int refused = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
        if (refused != 0) {
            // Even should this fail, the old bytes are all there; only room past them stays.
            const bool restored = ::ftruncate(fd_, before.st_size) == 0;
            static_cast<void>(restored);
            errno = refused;
            fail("Cannot reserve the room for " + std::to_string(size) +
                 " bytes, the file is unchanged");
        }
    }
    if (spool_ < 0) {
        if (!write_all(fd_, buffer_, 0)) {
            fail("Write error");
        }
    } else {
        std::vector<std::uint8_t> piece(piece_size);
        for (std::int64_t at = 0; at < size;) {
            const ssize_t got = ::pread(spool_, piece.data(), piece.size(), static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0 || !write_all(fd_, std::span(piece).first(static_cast<std::size_t>(got)),
                                       static_cast<off_t>(at))) {
                if (got == 0) {
                    errno = EIO;
                }
                fail("Write error");
            }
            at += got;
        }
    }
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 || ::fsync(fd_) != 0) {
        fail("Write error");
    }
    close_file();
    discard();
}

void replacing_file::close_file() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail("Close error");
    }
}

void replacing_file::commit() {
    switch (way_) {
        case way::closed:
            throw io_error("File not open (" + target_ + ")");
        case way::in_place:
            commit_in_place();
            return;
        case way::device:
            // A device or pipe takes the bytes as they come; there is nothing to sync.
            flush_buffer();
            close_file();
            discard();
            return;
        case way::unnamed:
        case way::named:
            break;
    }
    flush_buffer();
    if (::fsync(fd_) != 0) {
        fail("Write error");
    }
    if (way_ == way::unnamed) {
        if (!link_unnamed_temporary(fd_, target_)) {
            fail("Cannot replace the file");
        }
        close_file();
    } else {
        close_file();
        if (!rename_named_temporary(temporary_, target_)) {
            fail("Cannot replace the file");
        }
        temporary_.clear();
    }
    discard();
    sync_folder();
}

void replacing_file::sync_folder() {
    const int error = sync_folder_of(target_);
    if (error != 0) {
        errno = error;
        fail(
            "The file is replaced, but its folder could not be flushed to disk, so a power cut "
            "may still bring back the old one");
    }
}
