#include <algorithm>
#include <cstring>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"

file_source::file_source(byte_file& file) : file_(file), position_(file.position()) {
    chunk_start_ = position_;
    file_at_ = position_;
}

void file_source::seek(std::int64_t position) {
    if (position < 0) {
        throw io_error("Seek error (" + file_.name() + ")");
    }
    // Only remembered: the next read moves the file when it needs another chunk.
    position_ = position;
}

const std::string& file_source::name() const {
    return file_.name();
}

std::int64_t file_source::size() {
    return file_.size();
}

std::size_t file_source::read_some(std::span<std::uint8_t> bytes) {
    // As the stream promises: fewer bytes than asked only at the end of the file, however the
    // request lies across the chunks.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t count = read_chunked(bytes.subspan(done));
        if (count == 0) {
            break;
        }
        done += count;
    }
    return done;
}

std::size_t file_source::read_file_at(std::int64_t position, std::span<std::uint8_t> bytes) {
    // A reader going on where the last chunk ended reads on: a seek would cost the stream a
    // system call of its own, and another to read up to the seek's place again.
    if (file_at_ != position) {
        file_.seek(position);
    }
    // Should the read fail, where the file stands is not known.
    file_at_ = -1;
    const std::size_t count = file_.read_some(bytes);
    file_at_ = position + static_cast<std::int64_t>(count);
    return count;
}

std::size_t file_source::read_chunked(std::span<std::uint8_t> bytes) {
    const bool in_chunk = position_ >= chunk_start_ &&
                          position_ < chunk_start_ + static_cast<std::int64_t>(chunk_fill_);
    if (!in_chunk) {
        // A read as large as a chunk goes straight to the caller's memory.
        if (bytes.size() >= chunk_size) {
            const std::size_t count = read_file_at(position_, bytes);
            position_ += static_cast<std::int64_t>(count);
            return count;
        }
        chunk_.resize(chunk_size);
        chunk_start_ = position_;
        chunk_fill_ = read_file_at(position_, chunk_);
        if (chunk_fill_ == 0) {
            return 0;
        }
    }
    const auto offset = static_cast<std::size_t>(position_ - chunk_start_);
    const std::size_t count = std::min(bytes.size(), chunk_fill_ - offset);
    std::memcpy(bytes.data(), chunk_.data() + offset, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
}
