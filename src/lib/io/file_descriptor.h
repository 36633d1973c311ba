#pragma once

#include <unistd.h>

#include <cerrno>

// An open file descriptor, closed when it goes out of scope.
struct file_descriptor {
    int fd = -1;
    explicit file_descriptor(int value) : fd(value) {}
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    ~file_descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Closes it now; errno of a failed close, or 0.
    int close_now() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0 ? 0 : errno;
    }
};
