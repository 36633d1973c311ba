#include "lib/io/backup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "lib/io/temporary_files.h"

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

// The new name is on disk too, not only the bytes behind it.
void flush_folder(const std::string& path) {
    descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) {
        ::fsync(folder.fd);
    }
}

// Why what stands under the backup's name is no backup of the executable: the save would
// otherwise go on believing the original is kept.
std::optional<std::string> not_a_backup(const std::string& path, const std::string& backup,
                                        const backup_size_check& is_backup_size) {
    struct stat found {};
    if (::stat(backup.c_str(), &found) != 0) {
        return "it is a link that leads nowhere";
    }
    if (!S_ISREG(found.st_mode)) {
        return std::string("it is not a regular file");
    }
    struct stat exe {};
    if (::stat(path.c_str(), &exe) == 0 && exe.st_dev == found.st_dev &&
        exe.st_ino == found.st_ino) {
        return "it is the executable itself under a second name (a link), not a copy of it";
    }
    if (!is_backup_size(found.st_size)) {
        return "it holds " + std::to_string(found.st_size) +
               " bytes, the size of no known build of the game";
    }
    return std::nullopt;
}

// The errors of a file system that keeps no second name for a file (exFAT, many network
// shares): the backup is then made under its own name directly.
bool links_unsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS || error == ENAMETOOLONG;
}

// Creates the backup only where nothing stands yet (an existing one is the oldest original),
// copies the executable into it and checks the copy is whole; a copy cut short is removed, so
// a backup that exists is complete. Gives errno of the first failure, or 0.
int copy_exclusively(int original, const struct stat& info, const std::string& backup) {
    // Until the copy is whole, a stopped hmktool removes it like any temporary file.
    descriptor copy(make_named_file_exclusively(backup, info.st_mode & 0777));
    if (copy.fd < 0) {
        return errno == EEXIST ? 0 : errno;
    }
    int error = ::lseek(original, 0, SEEK_SET) < 0 ? errno : copy_all(original, copy.fd);
    struct stat written {};
    if (error == 0 && (::fsync(copy.fd) != 0 || ::fstat(copy.fd, &written) != 0)) {
        error = errno;
    }
    if (error == 0 && written.st_size != info.st_size) {
        error = EIO;
    }
    const int fd = copy.fd;
    copy.fd = -1;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        remove_named_temporary(backup);
    } else {
        keep_named_file(backup);
    }
    return error;
}

}  // namespace

std::string backup_name_of(const std::string& path) {
    return path + ".bak";
}

link_call backup_link = ::link;

std::optional<std::string> keep_first_backup(const std::string& path,
                                             const backup_size_check& is_backup_size) {
    const std::string backup = backup_name_of(path);
    struct stat info {};
    if (::lstat(backup.c_str(), &info) == 0) {
        if (const auto reason = not_a_backup(path, backup, is_backup_size)) {
            return "Cannot use " + backup + " as the backup: " + *reason;
        }
        return std::nullopt;
    }
    if (errno != ENOENT) {
        return failure(backup, errno);
    }
    descriptor original(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (original.fd < 0 || ::fstat(original.fd, &info) != 0) {
        return failure(backup, errno);
    }
    // Written under a short name of its own first: a copy cut short never takes the backup's
    // name, and the temporary name fits wherever the backup's own name does.
    std::string pattern = folder_of(backup) + "/.hmk.bak.XXXXXX";
    descriptor copy(make_named_temporary(pattern));
    if (copy.fd < 0) {
        return failure(backup, errno);
    }
    const std::string& temporary = pattern;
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
    if (error == 0 && backup_link(temporary.c_str(), backup.c_str()) != 0 && errno != EEXIST) {
        error = links_unsupported(errno) ? copy_exclusively(original.fd, info, backup) : errno;
    }
    remove_named_temporary(temporary);
    if (error != 0) {
        return failure(backup, error);
    }
    flush_folder(backup);
    return std::nullopt;
}
