#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class byte_file;

// The one way the editor reads bytes: every reader of a format (map data, the session file,
// PCX pictures) takes a byte_source, so the same reader runs on a file (file_source) and on
// bytes already in memory (memory_source: a converted picture, a fuzz input, a test's bytes).
// Opening a file and writing one stay with byte_file and replacing_file; a reader is handed
// an open source and never opens, writes or closes anything itself.
//
// A source has a position that can be read and set, a size, a read of up to n bytes that gives
// fewer only at the end, and an exact read. A read that fails raises io_error.
class byte_source {
  public:
    virtual ~byte_source() = default;

    virtual std::int64_t position() = 0;
    virtual void seek(std::int64_t position) = 0;
    virtual std::int64_t size() = 0;
    // Reads up to bytes.size() bytes; fewer only at the end of the stream.
    virtual std::size_t read_some(std::span<std::uint8_t> bytes) = 0;
    // Reads exactly bytes.size() bytes, or raises io_error when fewer are left.
    void read_exact(std::span<std::uint8_t> bytes);
    // What the bytes come from, for the texts of a reader's errors: the file's name, or empty
    // for bytes in memory.
    virtual const std::string& name() const = 0;
};

// Bytes already in memory, read where they lie: nothing is copied up front.
class memory_source : public byte_source {
  public:
    explicit memory_source(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // The bytes must outlive the source.
    explicit memory_source(std::vector<std::uint8_t>&&) = delete;

    std::int64_t position() override { return static_cast<std::int64_t>(position_); }
    void seek(std::int64_t position) override;
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t read_some(std::span<std::uint8_t> bytes) override;
    const std::string& name() const override;

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// An open byte_file; its reads and moves raise io_error as the file's own do. The file is
// read ahead in large chunks: a reader that takes a few bytes at a time (the decoder takes a
// block of 1024, the session file a piece of a line) then costs one system call per chunk,
// not one per block.
class file_source : public byte_source {
  public:
    explicit file_source(byte_file& file);

    std::int64_t position() override { return position_; }
    void seek(std::int64_t position) override;
    std::int64_t size() override;
    std::size_t read_some(std::span<std::uint8_t> bytes) override;
    const std::string& name() const override;

  private:
    static constexpr std::size_t chunk_size = std::size_t{64} * 1024;

    // Up to bytes.size() bytes from the current chunk, or from the file when none is left.
    std::size_t read_chunked(std::span<std::uint8_t> bytes);
    // Up to bytes.size() bytes of the file from `position` on.
    std::size_t read_file_at(std::int64_t position, std::span<std::uint8_t> bytes);

    byte_file& file_;
    std::vector<std::uint8_t> chunk_;
    std::int64_t chunk_start_ = 0;  // file position of chunk_[0]
    std::size_t chunk_fill_ = 0;    // bytes of chunk_ read from the file
    std::int64_t position_ = 0;     // the reader's position
    std::int64_t file_at_ = 0;      // where the file stands: a read there needs no seek
};
