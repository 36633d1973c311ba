#include "lib/io/backup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string failure(const std::string& backup, int error) {
    return "Cannot make the backup " + backup + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
struct descriptor {
    int fd = -1;
    explicit descriptor(int value) : fd(value) {}
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    ~descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Copies every byte from one descriptor to the other; gives errno of the first failure, or 0.
int copy_all(int from, int to) {
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(to, block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return put < 0 ? errno : EIO;
            }
            done += put;
        }
    }
}

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The new name is on disk too, not only the bytes behind it.
void flush_folder(const std::string& path) {
    descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) {
        ::fsync(folder.fd);
    }
}

}  // namespace

std::string backup_name_of(const std::string& path) {
    return path + ".bak";
}

std::optional<std::string> keep_first_backup(const std::string& path) {
    const std::string backup = backup_name_of(path);
    struct stat info {};
    if (::lstat(backup.c_str(), &info) == 0) {
        return std::nullopt;
    }
    if (errno != ENOENT) {
        return failure(backup, errno);
    }
    descriptor original(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (original.fd < 0 || ::fstat(original.fd, &info) != 0) {
        return failure(backup, errno);
    }
    // Written under a name of its own first: a copy cut short never takes the backup's name.
    std::vector<char> pattern(backup.begin(), backup.end());
    for (const char c : std::string(".XXXXXX")) {
        pattern.push_back(c);
    }
    pattern.push_back('\0');
    descriptor copy(::mkstemp(pattern.data()));
    if (copy.fd < 0) {
        return failure(backup, errno);
    }
    const std::string temporary = pattern.data();
    int error = copy_all(original.fd, copy.fd);
    if (error == 0 && (::fchmod(copy.fd, info.st_mode & 0777) != 0 || ::fsync(copy.fd) != 0)) {
        error = errno;
    }
    if (error == 0) {
        const int fd = copy.fd;
        copy.fd = -1;
        if (::close(fd) != 0) {
            error = errno;
        }
    }
    // A link, unlike a rename, never replaces a backup that appeared in the meantime.
    if (error == 0 && ::link(temporary.c_str(), backup.c_str()) != 0 && errno != EEXIST) {
        error = errno;
    }
    ::unlink(temporary.c_str());
    if (error != 0) {
        return failure(backup, error);
    }
    flush_folder(backup);
    return std::nullopt;
}
