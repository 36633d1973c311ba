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
// - The temporary file has no name where the system allows it (Linux's O_TMPFILE): it gets one
//   only at commit(), for the moment of the rename, so a save that is killed leaves nothing.
//   Elsewhere it is a named file beside the target, which hmktool removes when it is stopped
//   by a signal (temporary_files.h).
// - A symbolic link is followed: its target is written and the link stays a link.
// - The replaced file keeps its permissions, and its owner and group. A new file gets the
//   permissions the umask leaves, where its file system keeps any (new_file_mode.h).
// - Nothing is written on a file system of the kernel's own (proc, sysfs, cgroup, ...).
// - Where the folder takes no temporary file (a read-only program folder) but the file itself
//   is writable, or where the file's owner cannot be kept on a new file (a file of another
//   user in a shared folder), the file itself is written at commit(). The bytes wait until
//   then (a small file in memory, a larger one in an unnamed file in the system's temporary
//   folder), and commit() reserves the whole new size before it changes the first byte of the
//   file, so a full disk leaves the old file as it was. Only a power cut or kill -9 while the
//   bytes are copied in can leave the file part old, part new.
class replacing_file {
  public:
    replacing_file() = default;
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;
    ~replacing_file();

    // What open() does with a target that is a character device or a FIFO (/dev/null, a
    // terminal, a named pipe): refuse it, as every save of the editor does, or write to it
    // directly, as a command-line tool's output given by name is written. Such a target has
    // nothing to keep, so no temporary file stands between.
    enum class devices { refuse, write_directly };

    // False when the target cannot be written: it is not a regular file (nor, where allowed, a
    // device), it is write-protected, it lies on a file system of the kernel's own (proc,
    // sysfs, ...), or neither its folder takes a new file nor the file itself can be written.
    // errno and refusal() then say why.
    bool open(const std::string& target, devices to_devices = devices::refuse);
    // Why the last open() failed, as a user reads it: the system's text for errno, or what
    // the target is where no errno says it.
    const std::string& refusal() const { return refusal_; }
    void write_byte(std::uint8_t value);
    void write_bytes(std::span<const std::uint8_t> bytes);
    // Flushes the bytes to disk and puts them in place of the target; a file put there by a
    // rename has its folder flushed too, so a power cut after commit() keeps the new file.
    void commit();

    // Where the bytes go: the file a link points to, once open() has succeeded.
    const std::string& target() const { return target_; }
    // True when commit() writes into the target itself.
    bool writes_in_place() const { return way_ == way::in_place; }

  private:
    enum class way { closed, unnamed, named, in_place, device };

    [[noreturn]] void fail(const std::string& what);
    bool open_target(const std::string& path, devices to_devices);
    void discard();
    bool open_temporary(bool exists, const struct stat& info);
    bool open_device(const std::string& target);
    bool keep_attributes(int fd, bool exists, const struct stat& info);
    void flush_buffer();
    void spill_to_spool();
    void commit_in_place();
    void sync_folder();
    // Closes the file written; a failed close raises io_error.
    void close_file();

    way way_ = way::closed;
    int fd_ = -1;  // the temporary file, or for in_place the target itself
    std::string target_;
    std::string temporary_;  // the name of a named temporary file
    std::string refusal_;
    // Bytes not yet written to fd_ (or, in place, to the spool), and for in_place the spool:
    // an unnamed file elsewhere that takes what outgrows the buffer.
    std::vector<std::uint8_t> buffer_;
    int spool_ = -1;
    std::int64_t spooled_ = 0;
};
