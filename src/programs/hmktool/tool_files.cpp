#include "programs/hmktool/tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <span>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/replacing_file.h"
#include "lib/text/printable_text.h"
#include "programs/hmktool/tool_command.h"

namespace {

// What a command prints to a file or pipe is held up to this size and written at its end, so
// that a write that fails there is met with its own reason.
constexpr std::size_t held_output = std::size_t{1} << 20;

}  // namespace

void print_error(std::string_view message) {
    std::cerr << "hmktool: " << printable_text(message) << '\n';
}

void refuse_unwritable(const std::string& path, const std::string& reason) {
    throw tool_error(path + ": cannot be written: " + reason);
}

void write_text_file(const std::string& path, const std::string& text) {
    replacing_file file;
    if (!file.open(path, replacing_file::devices::write_directly)) {
        refuse_unwritable(path, file.refusal());
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    file.write_bytes(std::span<const std::uint8_t>(bytes, text.size()));
    file.commit();
}

bool is_standard_output(const std::string& path) {
    return path == standard_output_name;
}

void write_standard_output(std::string_view bytes) {
    // What the commands printed through std::cout goes first.
    std::cout.flush();
    check_standard_output();
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            refuse_standard_output(written == 0 ? EIO : errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void hold_standard_output() {
    // A standard stream the shell closed (>&-) keeps its number taken by /dev/null opened for
    // reading: otherwise the next file the command opens would get the number and take what
    // is printed, and a write there fails as it should, with "Bad file descriptor".
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF) {
            const int placeholder = ::open("/dev/null", O_RDONLY);
            if (placeholder >= 0 && placeholder != stream) {
                ::close(placeholder);
            }
        }
    }
    if (::isatty(STDOUT_FILENO) == 0) {
        static_cast<void>(std::setvbuf(stdout, nullptr, _IOFBF, held_output));
    }
}

void check_standard_output() {
    // A stream that failed before (an std::endl) keeps the reason its write left in errno.
    if (std::cout) {
        errno = 0;
    }
    if (!std::cout.flush() || std::fflush(stdout) != 0) {
        // The stream keeps no reason; the failed write left it in errno.
        refuse_standard_output(errno != 0 ? errno : EIO);
    }
}

void refuse_standard_output(int error) {
    throw tool_error(std::string("cannot write to standard output: ") + std::strerror(error));
}

void write_output(const std::string& path, std::string_view bytes) {
    if (is_standard_output(path)) {
        write_standard_output(bytes);
    } else {
        write_text_file(path, std::string(bytes));
    }
}
