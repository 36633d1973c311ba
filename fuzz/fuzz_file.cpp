#include "fuzz_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A folder in memory where there is one: every input is written and read back once, and on a
// disk that costs more than the reader under test.
std::string scratch_folder() {
    if (const char* folder = std::getenv("TMPDIR")) {
        return folder;
    }
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

std::string make_scratch_file() {
    std::string name = scratch_folder() + "/hmk-fuzz-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    ::close(fd);
    return name;
}

void remove_scratch_file() {
    ::unlink(scratch_file().c_str());
}

}  // namespace

const std::string& scratch_file() {
    static const std::string name = make_scratch_file();
    static const bool removed_at_exit = std::atexit(remove_scratch_file) == 0;
    (void)removed_at_exit;
    return name;
}

void write_scratch_file(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(scratch_file().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        std::perror("open");
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written <= 0) {
            std::perror("write");
            std::abort();
        }
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
}
