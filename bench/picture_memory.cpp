// Peak memory of the map picture load (as "Load Map" does it, from a file, and stretched to
// the map area as the window shows it) for hostile and for large legal pictures. Each picture is
// loaded in a process of its own, whose peak resident size the system reports when it ends; the
// first row is a tiny picture, the floor of the process itself. Prints figures; it asserts nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "draw/map_strips.h"
#include "draw/pcx_bitmap.h"

namespace {

using bytes = std::vector<std::uint8_t>;

void put16(bytes& to, std::size_t at, int value) {
    to[at] = static_cast<std::uint8_t>(value);
    to[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(bytes& to, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        to[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A 256-colour PCX header of the given size, followed by data of the given kind: lines in
// runs of 63 (the densest coding), or literal bytes (one pixel per byte) up to a size.
bytes pcx(int width, int height) {
    bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    put16(file, 8, width - 1);
    put16(file, 10, height - 1);
    file[65] = 1;
    put16(file, 66, width);
    return file;
}

bytes densest(int width, int height) {
    bytes file = pcx(width, height);
    bytes line;
    for (int left = width; left > 0; left -= 63) {
        line.insert(line.end(), {static_cast<std::uint8_t>(0xC0 + (left < 63 ? left : 63)), 5});
    }
    for (int i = 0; i < height; ++i) {
        file.insert(file.end(), line.begin(), line.end());
    }
    return file;
}

bytes literals(int width, int height, std::size_t size) {
    bytes file(size, 7);
    const bytes header = pcx(width, height);
    std::copy(header.begin(), header.end(), file.begin());
    return file;
}

bytes bmp_header(std::int32_t width, std::int32_t height, int bits) {
    bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 10, 54);
    put32(file, 14, 40);
    put32(file, 18, static_cast<std::uint32_t>(width));
    put32(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    return file;
}

// Made only when its turn comes and written out at once, so no child inherits the bytes of
// the pictures in its resident size.
struct picture {
    const char* what;
    std::function<bytes()> make;
};

// Loads the file in a child process; gives what became of it and the child's peak in MiB.
std::string load_in_child(const std::string& path, double& peak_mib) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        std::string outcome;
        try {
            // Loaded and stretched to the map area, as the window shows it.
            const auto start = std::chrono::steady_clock::now();
            TPCXBitmap bitmap;
            bitmap.LoadFromFile(path);
            const QImage shown = stretched_map_picture(bitmap.image(), QSize(473, 405));
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            char time[64];
            std::snprintf(time, sizeof time, ", shown in %.0f ms", took.count());
            outcome = "loaded " + std::to_string(bitmap.image().width()) + " x " +
                      std::to_string(bitmap.image().height()) + (shown.isNull() ? "" : time);
        } catch (const std::exception& error) {
            outcome = std::string("refused: ") + error.what();
        }
        (void)!::write(pipe_ends[1], outcome.data(), outcome.size());
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string outcome;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        outcome.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return outcome.empty() ? "the process ended abnormally" : outcome;
}

}  // namespace

int main() {
    const std::string path = "/tmp/hmk-picture-memory-" + std::to_string(::getpid()) + ".pcx";
    const picture pictures[] = {
        {"tiny PCX, 64 x 64 (the floor)", [] { return densest(64, 64); }},
        {"BMP header 0x7fffffff x 0x7fffffff x 32 bits",
         [] { return bmp_header(0x7fffffff, 0x7fffffff, 32); }},
        {"BMP header 16384 x 16385 x 8 bits, no rows", [] { return bmp_header(16384, 16385, 8); }},
        {"PCX 16384 x 16385, all its data", [] { return densest(16384, 16385); }},
        {"PCX 32767 x 32767, 34 MB of data", [] { return literals(32767, 32767, 34u << 20); }},
        {"PCX 16384 x 16384, cut off after 9 MB", [] { return literals(16384, 16384, 9u << 20); }},
        {"PCX 11800 x 11800, all its data", [] { return densest(11800, 11800); }},
        {"PCX 16384 x 16384 (the largest), all its data", [] { return densest(16384, 16384); }},
    };
    std::printf("%-48s %10s %10s  %s\n", "picture", "file MiB", "peak MiB", "outcome");
    for (const auto& p : pictures) {
        std::size_t size = 0;
        {
            const bytes file = p.make();
            size = file.size();
            if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
                std::fwrite(file.data(), 1, file.size(), out);
                std::fclose(out);
            }
        }
        double peak = 0;
        const std::string outcome = load_in_child(path, peak);
        std::printf("%-48s %10.1f %10.1f  %s\n", p.what, static_cast<double>(size) / (1 << 20),
                    peak, outcome.c_str());
    }
    std::remove(path.c_str());
    return 0;
}
