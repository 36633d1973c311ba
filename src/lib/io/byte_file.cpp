/*
 * Wraps a C stdio stream around a descriptor that has been checked to be a regular file. Both
 * public ways of opening go through open_regular, which reports failure as false; later failures
 * go through fail, which throws io_error with the file's name. Reads and writes share one stream
 * position, so a caller turning from one to the other must seek in between, as C streams require.
 */
#include "lib/io/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lib/io/io_error.h"

byte_file::~byte_file() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool byte_file::open_regular(const std::string& name, int flags, const char* mode) {
    if (file_ != nullptr || name.empty()) {
        return false;
    }
    // Non-blocking, so that opening a FIFO without a writer returns at once; the check
    // below then refuses it.
    const int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Blocking mode comes back before the stream is built, with the other status flags kept.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    file_ = ::fdopen(fd, mode);
    // Until fdopen succeeds the descriptor has no owner, so it is closed by hand; afterwards
    // fclose closes both.
    if (file_ == nullptr) {
        ::close(fd);
        return false;
    }
    name_ = name;
    return true;
}

bool byte_file::open_existing(const std::string& name) {
    return open_regular(name, O_RDWR, "r+b");
}

bool byte_file::open_for_reading(const std::string& name) {
    return open_regular(name, O_RDONLY, "rb");
}

bool byte_file::open(const std::string& name, file_access access) {
    return access == file_access::read_write ? open_existing(name) : open_for_reading(name);
}

void byte_file::fail(const std::string& what) const {
    throw io_error(what + " (" + name_ + ")");
}

std::size_t byte_file::read_some(std::span<std::uint8_t> bytes) {
    if (file_ == nullptr) {
        fail("File not open");
    }
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file_);
    // A short count alone is no error: asking for 1024 bytes with 300 left returns 300.
    if (count != bytes.size() && std::ferror(file_) != 0) {
        fail(std::string("Read error: ") + std::strerror(errno));
    }
    return count;
}

void byte_file::write_byte(std::uint8_t value) {
    write_bytes({&value, 1});
}

void byte_file::write_bytes(std::span<const std::uint8_t> bytes) {
    if (file_ == nullptr) {
        fail("File not open");
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail(std::string("Write error: ") + std::strerror(errno));
    }
}

void byte_file::seek(std::int64_t position) {
    if (file_ == nullptr || position < 0 || ::fseeko(file_, position, SEEK_SET) != 0) {
        fail("Seek error");
    }
}

std::int64_t byte_file::position() {
    const auto at = file_ == nullptr ? -1 : ::ftello(file_);
    if (at < 0) {
        fail("Seek error");
    }
    return at;
}

std::int64_t byte_file::size() {
    if (file_ == nullptr) {
        fail("File not open");
    }
    // fstat sees only what has reached the kernel, so bytes still in the stream's buffer must go
    // out first.
    if (std::fflush(file_) != 0) {
        fail(std::string("Write error: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0) {
        fail("Cannot read the file size");
    }
    return info.st_size;
}

void byte_file::flush_to_disk() {
    if (file_ == nullptr) {
        fail("File not open");
    }
    // The order matters: fsync cannot reach bytes that fflush has not yet handed to the kernel.
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        fail(std::string("Write error: ") + std::strerror(errno));
    }
}

void byte_file::close_checked() {
    if (file_ == nullptr) {
        return;
    }
    std::FILE* file = file_;
    // Cleared before closing, since the stream is gone even when fclose fails; the destructor
    // would otherwise close it again.
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        fail(std::string("Close error: ") + std::strerror(errno));
    }
}
