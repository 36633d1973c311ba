/*
 * Changes a descriptor's mode through a replaceable function pointer, turning two refusals into
 * success.
 */
#include "lib/io/new_file_mode.h"

#include <sys/stat.h>

#include <cerrno>

mode_change_call mode_changer = ::fchmod;

int set_new_file_mode(int fd, mode_t mode) {
    if (mode_changer(fd, mode) == 0) {
        return 0;
    }
    return errno == EPERM || errno == EOPNOTSUPP ? 0 : errno;
}
