/*
 * Output collects in a temporary file that open() creates and commit() renames over the target. In
 * between, write_bytes() appends through stdio; a failed write or commit goes through fail(),
 * which removes the temporary file and throws io_error. The destructor discards whatever was not
 * committed.
 */
#include "core/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/io_error.h"

namespace {

mode_t mode_for_new_file() {
    // umask() reads the mask only by setting it, so the old one is put back at once; 022 gives
    // 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
}

bool replacing_file::open(const std::string& target) {
    if (file_ != nullptr || target.empty() || target.back() == '/') {
        return false;
    }
    mode_t mode = mode_for_new_file();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // rename() needs write permission on the folder only, so without this check a read-only
        // target would be replaced.
        if (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0) {
            return false;
        }
        mode = info.st_mode & 07777;
    }
    std::vector<char> pattern(target.begin(), target.end());
    const std::string suffix = ".XXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    // Fills in the X's in place and creates the file as 0600, hence the fchmod() below.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    temporary_ = pattern.data();
    ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        discard();
        return false;
    }
    target_ = target;
    return true;
}

void replacing_file::fail(const std::string& what) {
    // Taken first, because fclose() and unlink() in discard() may change errno.
    const std::string reason = std::strerror(errno);
    discard();
    throw io_error(what + ": " + reason + " (" + target_ + ")");
}

void replacing_file::write_byte(std::uint8_t value) {
    write_bytes({&value, 1});
}

void replacing_file::write_bytes(std::span<const std::uint8_t> bytes) {
    if (file_ == nullptr) {
        throw io_error("File not open (" + target_ + ")");
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail("Write error");
    }
}

void replacing_file::commit() {
    if (file_ == nullptr) {
        throw io_error("File not open (" + target_ + ")");
    }
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        fail("Write error");
    }
    const int closed = std::fclose(file_);
    // Cleared even when fclose() failed, so that discard() cannot close the stream twice.
    file_ = nullptr;
    if (closed != 0) {
        fail("Close error");
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("Cannot replace the file");
    }
    temporary_.clear();
}
