/*
 * Gives each test a folder under the system's temporary one and the file helpers that go with it.
 * The folder's write methods go through write_file, which replaces whatever the file held, while
 * patch_file changes bytes in place. Reading or writing a whole file throws on failure; read_range
 * instead returns the bytes it got.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

temp_dir::temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hmktlx-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    dir_ = pattern;
}

temp_dir::~temp_dir() {
    std::error_code ignored;
    // A test may have taken the owner's rights from this folder, and remove_all could then not
    // empty it. Only the folder itself gets them back, not those inside it.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

std::string temp_dir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    write_file(path(name), bytes);
    return path(name);
}

std::string temp_dir::write_text(const std::string& name, const std::string& text) const {
    return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    // One read of the size the file has, then blocks for whatever a pipe or a growing file
    // still gives: byte by byte, reading the executables took most of a test's time under the
    // sanitizers.
    std::error_code unknown_size;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown_size);
    std::vector<std::uint8_t> bytes;
    // The extra byte makes the first read run into the end of the file, which ends the loop: for
    // 2304 bytes it asks for 2305, gets 2304 and stops.
    std::size_t wanted = unknown_size ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1;
    while (in) {
        const std::size_t kept = bytes.size();
        bytes.resize(kept + wanted);
        in.read(reinterpret_cast<char*>(bytes.data() + kept), static_cast<std::streamsize>(wanted));
        bytes.resize(kept + static_cast<std::size_t>(in.gcount()));
        // With an unknown size the requests grow with what has been read: 65536, 65536, then
        // 131072 bytes.
        wanted = std::max(wanted, kept);
    }
    return bytes;
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void make_sparse_file(const std::string& path, std::int64_t size) {
    { std::ofstream out(path, std::ios::binary | std::ios::trunc); }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
}

void patch_file(const std::string& path, std::int64_t offset,
                const std::vector<std::uint8_t>& bytes) {
    // Opening for both reading and writing keeps the contents, and fails if the file does not
    // exist.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot patch " + path);
    }
}

std::vector<std::uint8_t> read_range(const std::string& path, std::int64_t offset,
                                     std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Shorter than count where the file ends early, and empty when it cannot be opened.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool running_as_root() {
    return ::geteuid() == 0;
}
