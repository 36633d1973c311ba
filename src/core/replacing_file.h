#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// Writes a whole file so that the file it replaces is never destroyed: the bytes go to a
// temporary file beside the target, which is moved over the target only by commit(), once
// every byte is written. The target keeps its permissions. Without a commit the temporary
// file is removed and the target stays byte for byte as it was.
class replacing_file {
  public:
    replacing_file() = default;
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;
    ~replacing_file();

    // False when the target cannot be written: its folder does not take a new file, or the
    // target exists and is not a writable regular file.
    bool open(const std::string& target);
    void write_byte(std::uint8_t value);
    void write_bytes(std::span<const std::uint8_t> bytes);
    // Flushes the bytes to disk and moves the temporary file over the target.
    void commit();

  private:
    [[noreturn]] void fail(const std::string& what);
    void discard();

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
};
