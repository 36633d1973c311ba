#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"

// A file named on the command line, open for reading only. A regular file is read where it
// lies. "-" (standard input) and every other readable stream (a pipe, /dev/stdin, a process
// substitution, a terminal, a device) is read to its end first, since a reader needs a size
// and moves back and forth; it is held in memory, and one longer than `limit`, the largest
// file the command could take, is refused as soon as it has read past it, so an endless stream
// cannot fill the memory. Every failure is a tool_error (exit status 2) with the system's
// reason: "PATH: cannot be read: No such file or directory".
class tool_input {
  public:
    // The largest a stream may be, told by its first bytes (the head: 64 KiB, fewer only when
    // the stream is shorter), for a command that reads files of every kind: a session file or
    // a text is read no further than the largest of its kind.
    using stream_limit = std::function<std::int64_t(std::span<const std::uint8_t> head)>;
    static constexpr std::size_t head_size = std::size_t{64} * 1024;

    tool_input(const std::string& path, std::int64_t limit);
    tool_input(const std::string& path, const stream_limit& limit);
    tool_input(const tool_input&) = delete;
    tool_input& operator=(const tool_input&) = delete;

    byte_source& source();
    const std::string& path() const { return path_; }
    // True for a stream read into memory: nothing can be written back to it.
    bool is_stream() const { return memory_.has_value(); }
    // Closes the file, raising io_error when the close fails.
    void close_input();

  private:
    void read_stream(int descriptor, const stream_limit& limit);

    std::string path_;
    byte_file file_;
    std::optional<file_source> file_source_;
    std::vector<std::uint8_t> bytes_;
    std::optional<memory_source> memory_;
};

// "-" as an input names standard input.
bool is_standard_input(const std::string& path);

// For a file another reader opens (render's picture, read by the editor's picture classes):
// raises the same tool_error as tool_input when it is missing, a folder or not readable.
void check_readable(const std::string& path);

// Raises tool_error "PATH: cannot be read: REASON" with the system's text for `error`.
[[noreturn]] void refuse_unreadable(const std::string& path, int error);
