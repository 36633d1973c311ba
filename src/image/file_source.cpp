/*
 * Passes every call unchanged to file_, which keeps the position; nothing is buffered or cached
 * here.
 */
#include "core/byte_file.h"
#include "image/byte_source.h"

std::int64_t file_source::position() {
    return file_.position();
}

void file_source::seek(std::int64_t position) {
    file_.seek(position);
}

std::int64_t file_source::size() {
    return file_.size();
}

std::size_t file_source::read_some(std::span<std::uint8_t> bytes) {
    return file_.read_some(bytes);
}
