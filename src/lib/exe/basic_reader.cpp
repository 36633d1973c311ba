/*
 * Reads mines and enemy groups either from the default files or from an executable at the offsets
 * of its build. Both ways fetch complete blocks through read_block and leave the decoding to the
 * block functions of basic_data. A default file that can't be opened gives an empty result, while
 * a file that ends too early throws io_error.
 */
#include "lib/exe/basic_reader.h"

#include <span>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"

namespace {

// Reads a whole block before anything is made of it, so a file that ends early gives nothing.
std::vector<std::uint8_t> read_block(byte_source& file, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    const std::size_t found = file.read_some(bytes);
    // A short count is taken as the end of the file and not tried again: 30 bytes found of 36
    // throws.
    if (found != count) {
        throw io_error("The file ends after " + std::to_string(found) + " of its " +
                       std::to_string(count) + " bytes (" + file.name() + ")");
    }
    return bytes;
}

std::vector<std::uint8_t> read_block_at(byte_source& file, std::int64_t offset, std::size_t count) {
    file.seek(offset);
    return read_block(file, count);
}

// The default files are only read, so they are opened for reading only.
std::optional<std::vector<std::uint8_t>> read_default_file(const std::string& path,
                                                           std::size_t count) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        return std::nullopt;
    }
    file_source source(file);
    // Just count bytes are asked for, so anything after them in a longer file is ignored.
    auto bytes = read_block(source, count);
    close_checked(file);
    return bytes;
}

}  // namespace

std::optional<mine_table> read_default_mines(const std::string& path) {
    const auto bytes = read_default_file(path, mine_defaults_size);
    if (!bytes) {
        return std::nullopt;
    }
    // The span only views bytes, which lives until the tables have been made from it.
    const std::span<const std::uint8_t> all(*bytes);
    return mines_from_blocks(all.first(mine_block_size),
                             all.subspan(mine_block_size, income_block_size));
}

std::optional<enemy_group_table> read_default_groups(const std::string& path) {
    const auto bytes = read_default_file(path, enemy_block_size);
    if (!bytes) {
        return std::nullopt;
    }
    return groups_from_block(*bytes);
}

// The two blocks lie at separate offsets that depend on the build, so a wrong build would decode
// unrelated bytes without an error as long as the file is long enough.
mine_table read_mines(byte_source& exe, int build) {
    const auto mines = read_block_at(exe, mine_block_of(build), mine_block_size);
    const auto incomes = read_block_at(exe, income_block_of(build), income_block_size);
    return mines_from_blocks(mines, incomes);
}

enemy_group_table read_enemy_groups(byte_source& exe, int build) {
    return groups_from_block(read_block_at(exe, enemy_block_of(build), enemy_block_size));
}

// Each block read seeks to its own offset first, so the position exe arrives with doesn't matter
// to them. An io_error from either table leaves the function, and no half-filled result is
// returned.
executable_basic read_executable_basic(byte_source& exe, int build) {
    executable_basic found;
    found.settings.mines = read_mines(exe, build);
    found.settings.enemy_groups = read_enemy_groups(exe, build);
    found.patched = is_patched(exe, build);
    return found;
}
