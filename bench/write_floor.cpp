// The floor of writing a file the safe way: a process that does nothing but write SIZE bytes
// into a new file beside TARGET, in pieces of 64 KiB from one buffer that stays in the cache,
// flush it and rename it over TARGET. A converter that writes the same number of bytes the
// same way cannot take less; it has to decode the picture besides.
// Usage: hmk_write_floor SIZE TARGET
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE TARGET\n", argv[0]);
        return 2;
    }
    const unsigned long long size = std::strtoull(argv[1], nullptr, 10);
    const std::string target = argv[2];
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        std::perror("mkstemp");
        return 1;
    }
    static char piece[64 * 1024];
    std::memset(piece, 0x5a, sizeof piece);
    for (unsigned long long left = size; left > 0;) {
        const std::size_t want =
            left < sizeof piece ? static_cast<std::size_t>(left) : sizeof piece;
        const ssize_t put = ::write(fd, piece, want);
        if (put <= 0) {
            std::perror("write");
            ::unlink(temporary.c_str());
            return 1;
        }
        left -= static_cast<unsigned long long>(put);
    }
    // What any save that must not lose the old file does before the rename.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        std::perror("finish");
        ::unlink(temporary.c_str());
        return 1;
    }
    return 0;
}
