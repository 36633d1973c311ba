#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// Writes a whole file so that the file it replaces is never destroyed: the bytes go to a
// temporary file beside the target, which is moved over the target only by commit(), once
// every byte is written and flushed. Without a commit the temporary file is removed and the
// target stays byte for byte as it was.
// - A symbolic link is followed: its target is written and the link stays a link.
// - The replaced file keeps its permissions, and its owner and group.
// - Where the folder takes no temporary file (a read-only program folder) but the file itself
//   is writable, or where the file's owner cannot be kept on a new file (a file of another
//   user in a shared folder), the bytes are kept in memory and written into the file itself
//   at commit(), so that the save still happens.
class replacing_file {
  public:
    replacing_file() = default;
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;
    ~replacing_file();

    // False when the target cannot be written: it is not a regular file, or neither its folder
    // takes a new file nor the file itself can be written.
    bool open(const std::string& target);
    void write_byte(std::uint8_t value);
    void write_bytes(std::span<const std::uint8_t> bytes);
    // Flushes the bytes to disk and puts them in place of the target.
    void commit();

    // Where the bytes go: the file a link points to, once open() has succeeded.
    const std::string& target() const { return target_; }
    // True when commit() writes into the target itself.
    bool writes_in_place() const { return in_place_ >= 0; }

  private:
    [[noreturn]] void fail(const std::string& what);
    void discard();
    bool open_temporary(bool exists, const struct stat& info);
    void commit_in_place();

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    int in_place_ = -1;  // the target, opened for writing, when the bytes go there
    std::vector<std::uint8_t> held_;
};
