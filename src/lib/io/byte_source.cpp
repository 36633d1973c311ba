/*
 * Implements the exact read shared by the sources, and the source over memory, which moves a
 * position through bytes it does not own.
 */
#include "lib/io/byte_source.h"

#include <algorithm>
#include <cstring>

#include "lib/io/io_error.h"

void byte_source::read_exact(std::span<std::uint8_t> bytes) {
    if (read_some(bytes) < bytes.size()) {
        throw io_error("Read beyond end of stream");
    }
}

void memory_source::seek(std::int64_t position) {
    if (position < 0) {
        throw io_error("Seek error");
    }
    // Like a file, the position may lie beyond the end; reads there give nothing.
    position_ = static_cast<std::size_t>(position);
}

const std::string& memory_source::name() const {
    static const std::string in_memory;
    return in_memory;
}

std::size_t memory_source::read_some(std::span<std::uint8_t> bytes) {
    // Also keeps the subtraction below from wrapping round: with 10 bytes, position 12 stops here,
    // while position 8 leaves 2.
    if (position_ >= bytes_.size()) {
        return 0;
    }
    const std::size_t count = std::min(bytes.size(), bytes_.size() - position_);
    std::memcpy(bytes.data(), bytes_.data() + position_, count);
    position_ += count;
    return count;
}
