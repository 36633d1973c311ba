#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards. Paths it gives end
// without a separator; path("x") is the folder followed by the separator and x.
class temp_dir {
  public:
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    const std::string& dir() const { return dir_; }
    // The folder with its trailing separator, as program_dir holds it.
    std::string prefix() const { return dir_ + "/"; }
    std::string path(const std::string& name) const { return prefix() + name; }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::string write_text(const std::string& name, const std::string& text) const;

  private:
    std::string dir_;
};

std::vector<std::uint8_t> read_file(const std::string& path);
// A text's bytes, as a file holds it.
inline std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A sparse file of the given size, zero everywhere.
void make_sparse_file(const std::string& path, std::int64_t size);
// Writes bytes into an existing file at an offset, keeping its size.
void patch_file(const std::string& path, std::int64_t offset,
                const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> read_range(const std::string& path, std::int64_t offset,
                                     std::size_t count);
bool running_as_root();
// Bytes that differ from their neighbours and repeat only after far more than a block: byte i
// is i * step + i / 251, cut to a byte.
inline std::vector<std::uint8_t> patterned_bytes(std::size_t size, unsigned step) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * step + i / 251);
    }
    return bytes;
}
