#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// How a file is opened for reading: for reading and writing, where the same handle is to write
// in place (the game executable's save), so that a write-protected file is refused; or for
// reading only, as every reader of the editor and hmktool opens what it only reads.
enum class file_access { read_write, read_only };

// An untyped byte file with a current position: opening, moving, writing in place and
// closing. Readers of a format do not read it directly: they read a file_source over it
// (byte_source.h), the same interface that bytes in memory give them; read_some is the raw
// read under that. Opening reports failure by a false result; every read, write, move and
// close after a successful open raises io_error when it fails. Only regular files are opened:
// a directory, a FIFO or a device is refused before any byte is read, so nothing can block on
// it. Creating a file, or replacing one, is replacing_file's: a save never destroys the file it
// replaces.
class byte_file {
  public:
    byte_file() = default;
    byte_file(const byte_file&) = delete;
    byte_file& operator=(const byte_file&) = delete;
    ~byte_file();

    // Opens an existing regular file for reading and writing, without creating or truncating it.
    bool open_existing(const std::string& name);
    // Opens an existing regular file for reading only (the picture loader's access).
    bool open_for_reading(const std::string& name);
    bool open(const std::string& name, file_access access);

    bool is_open() const { return file_ != nullptr; }
    const std::string& name() const { return name_; }

    // Reads up to bytes.size() bytes; returns how many were read (fewer only at the end).
    std::size_t read_some(std::span<std::uint8_t> bytes);
    void write_byte(std::uint8_t value);
    void write_bytes(std::span<const std::uint8_t> bytes);
    void seek(std::int64_t position);
    std::int64_t position();
    std::int64_t size();
    // Puts what was written in place on the disk, so that a power cut after it keeps it.
    void flush_to_disk();
    void close_checked();

  private:
    bool open_regular(const std::string& name, int flags, const char* mode);
    [[noreturn]] void fail(const std::string& what) const;

    std::FILE* file_ = nullptr;
    std::string name_;
};

// The helpers under their documented names.
inline bool open_existing(const std::string& name, byte_file& handle) {
    return handle.open_existing(name);
}
inline void close_checked(byte_file& handle) {
    handle.close_checked();
}
