#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "lib/io/byte_source.h"

// A source of `size` bytes that holds `start` and then `filler` to its end, made only as they
// are read, so a file of a gigabyte costs nothing. It counts what is read: a test sees how far
// a reader went into a file far larger than any it should take.
class large_source : public byte_source {
  public:
    large_source(std::string start, std::int64_t size, char filler = ' ')
        : start_(std::move(start)), size_(size), filler_(filler) {}

    std::int64_t position() override { return position_; }
    void seek(std::int64_t position) override { position_ = position; }
    std::int64_t size() override { return size_; }
    std::size_t read_some(std::span<std::uint8_t> bytes) override {
        const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
            size_ - position_, 0, static_cast<std::int64_t>(bytes.size())));
        for (std::size_t i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(position_) + i;
            bytes[i] = static_cast<std::uint8_t>(at < start_.size() ? start_[at] : filler_);
        }
        position_ += static_cast<std::int64_t>(count);
        bytes_read_ += static_cast<std::int64_t>(count);
        return count;
    }
    const std::string& name() const override { return name_; }

    std::int64_t bytes_read() const { return bytes_read_; }

  private:
    std::string start_;
    std::int64_t size_;
    char filler_;
    std::int64_t position_ = 0;
    std::int64_t bytes_read_ = 0;
    std::string name_ = "large";
};
