#include "lib/io/backup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/file_descriptor.h"
#include "lib/io/folder_sync.h"
#include "lib/io/followed_links.h"
#include "lib/io/new_file_mode.h"
#include "lib/io/temporary_files.h"

namespace {

std::string failure(const std::string& backup, int error) {
    return "Cannot make the backup " + backup + ": " + std::strerror(error);
}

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

// Fills the copy with the whole original, with its mode, and flushes it to disk; a copy that
// ends up of another size than the original had is no backup. errno of the first failure, or 0.
int fill_copy(int original, const struct stat& info, int copy) {
    int error = copy_all(original, copy);
    if (error == 0) {
        error = set_new_file_mode(copy, info.st_mode & 0777);
    }
    struct stat written {};
    if (error == 0 && (::fsync(copy) != 0 || ::fstat(copy, &written) != 0)) {
        error = errno;
    }
    if (error == 0 && written.st_size != info.st_size) {
        error = EIO;
    }
    return error;
}

// Why what stands under the backup's name holds no original of the file: the save would
// otherwise go on believing the original is kept.
std::optional<std::string> not_a_backup(const std::string& path, const std::string& backup,
                                        const backup_check& holds_original) {
    struct stat found {};
    if (::stat(backup.c_str(), &found) != 0) {
        return "it is a link that leads nowhere";
    }
    if (!S_ISREG(found.st_mode)) {
        return std::string("it is not a regular file");
    }
    struct stat original {};
    if (::stat(path.c_str(), &original) == 0 && original.st_dev == found.st_dev &&
        original.st_ino == found.st_ino) {
        return "it is the executable itself under a second name (a link), not a copy of it";
    }
    byte_file file;
    if (!file.open_for_reading(backup)) {
        return std::string("it cannot be read: ") + std::strerror(errno);
    }
    file_source source(file);
    auto reason = holds_original(source);
    close_checked(file);
    return reason;
}

// The errors of a file system that keeps no second name for a file (exFAT, many network
// shares).
bool links_unsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS || error == ENAMETOOLONG;
}

int rename_without_replacing(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// What became of an attempt to put a finished copy under the backup's name.
enum class naming { done, taken, failed };

naming naming_of(bool done, int error) {
    return done ? naming::done : error == EEXIST ? naming::taken : naming::failed;
}

// Puts the named copy under the backup's name without ever replacing what stands there: a
// second name where the file system keeps one, else a rename that refuses to replace, else,
// where even that is missing, a rename once nothing stands there (no other writer makes the
// backup meanwhile: they wait for the file's lock).
naming name_named_copy(const std::string& copy, const std::string& backup, int& error) {
    if (backup_link(copy.c_str(), backup.c_str()) == 0) {
        remove_named_temporary(copy);
        return naming::done;
    }
    if (errno == EEXIST) {
        return naming::taken;
    }
    if (!links_unsupported(errno)) {
        error = errno;
        return naming::failed;
    }
    {
        // The stop signals wait until the copy's old name is forgotten.
        const stop_signals_held held;
        if (backup_rename_exclusive(copy.c_str(), backup.c_str()) == 0) {
            keep_named_file(copy);
            return naming::done;
        }
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        error = errno;
        return naming_of(false, error);
    }
    struct stat standing {};
    if (::lstat(backup.c_str(), &standing) == 0) {
        return naming::taken;
    }
    const bool renamed = rename_named_temporary(copy, backup);
    error = errno;
    return naming_of(renamed, error);
}

// Copies the original into a new file beside the backup and gives it the backup's name.
naming make_backup(int original, const struct stat& info, const std::string& backup, int& error) {
    const std::string folder = folder_of(backup);
    file_descriptor unnamed(unnamed_temporary_maker(folder, 0600));
    if (unnamed.fd >= 0) {
        error = fill_copy(original, info, unnamed.fd);
        if (error != 0) {
            return naming::failed;
        }
        const bool named = name_unnamed_temporary(unnamed.fd, backup);
        error = named ? unnamed.close_now() : errno;
        return naming_of(named && error == 0, error);
    }
    // Under a short name of its own: it fits wherever the backup's own name does.
    std::string copy = folder + "/.hmk.bak.XXXXXX";
    file_descriptor named(make_named_temporary(copy));
    if (named.fd < 0) {
        error = errno;
        return naming::failed;
    }
    error = fill_copy(original, info, named.fd);
    if (error == 0) {
        error = named.close_now();
    }
    if (error != 0) {
        remove_named_temporary(copy);
        return naming::failed;
    }
    const naming result = name_named_copy(copy, backup, error);
    if (result != naming::done) {
        remove_named_temporary(copy);
    }
    return result;
}

}  // namespace

std::string backup_name_of(const std::string& path) {
    return path + ".bak";
}

link_call backup_link = ::link;
link_call backup_rename_exclusive = rename_without_replacing;

std::optional<std::string> keep_first_backup(const std::string& path,
                                             const backup_check& holds_original) {
    std::string real = path;
    if (!follow_links(real)) {
        return failure(backup_name_of(path), ELOOP);
    }
    const std::string backup = backup_name_of(real);
    // Twice at most: a backup that appears while the copy is made is checked as any other.
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct stat info {};
        if (::lstat(backup.c_str(), &info) == 0) {
            if (const auto reason = not_a_backup(real, backup, holds_original)) {
                return "Cannot use " + backup + " as the backup: " + *reason;
            }
            return std::nullopt;
        }
        if (errno != ENOENT) {
            return failure(backup, errno);
        }
        file_descriptor original(::open(real.c_str(), O_RDONLY | O_CLOEXEC));
        if (original.fd < 0 || ::fstat(original.fd, &info) != 0) {
            return failure(backup, errno);
        }
        int error = 0;
        const naming made = make_backup(original.fd, info, backup, error);
        if (made == naming::failed) {
            return failure(backup, error);
        }
        if (made == naming::done) {
            error = sync_folder_of(backup);
            return error == 0 ? std::nullopt : std::optional(failure(backup, error));
        }
    }
    return failure(backup, EEXIST);
}
