/*
 * Opens the parent folder read-only just to fsync it, handing any error back as a value.
 */
#include "lib/io/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lib/io/temporary_files.h"

int sync_folder_of(const std::string& path) {
    const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return 0;
    }
    // errno is taken here because close below may overwrite it.
    int error = ::fsync(folder) == 0 ? 0 : errno;
    if (error == EINVAL || error == EROFS || error == EBADF || error == EOPNOTSUPP) {
        error = 0;
    }
    ::close(folder);
    return error;
}
