// Detection and the block readers of the game executable. The first byte picks a build; the
// file is a sparse file of that build's exact size with the rest of the input laid over the
// places the editor reads (signature, mine, income and enemy blocks, patch marker), so that
// detection passes often and the readers see arbitrary blocks. With the lowest bit of the
// first byte set, the file is the bare input instead: it must not count as that build when
// checked again before reading, and the block readers run on it directly must end in
// io_error, not read out of bounds.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "fuzz_file.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/exe/income.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"

namespace {

// Writes the input's bytes, in order, over the places the readers look at.
void lay_over(int build, const std::uint8_t* data, std::size_t size) {
    const known_build& facts = known_build_of(build);
    const std::int64_t places[][2] = {
        {facts.signature_offset, static_cast<std::int64_t>(release_signature.size())},
        {facts.mine_block, static_cast<std::int64_t>(mine_block_size)},
        {facts.income_block, static_cast<std::int64_t>(income_block_size)},
        {facts.enemy_block, static_cast<std::int64_t>(enemy_block_size)},
        {patch_entry_of(build, facts.marker_entry).exe_offset, 7},
    };
    const int fd = ::open(scratch_file().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0 || ::ftruncate(fd, facts.file_size) != 0) {
        std::abort();
    }
    std::size_t taken = 0;
    for (const auto& place : places) {
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(place[1]), size - taken);
        if (count > 0 &&
            ::pwrite(fd, data + taken, count, place[0]) != static_cast<ssize_t>(count)) {
            std::abort();
        }
        taken += count;
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int build = data[0] / 2 % build_count + 1;
    const bool bare = (data[0] & 1) != 0;
    if (bare) {
        write_scratch_file(data + 1, size - 1);
    } else {
        lay_over(build, data + 1, size - 1);
    }
    const int detected = detect_build(scratch_file());
    const bool recognised = detected == build;
    if (detected != -1 && (bare || !recognised)) {
        // A bare input is never of a build's size here (the fuzzer's inputs are far
        // smaller), and a laid-over file can only be its own build.
        std::abort();
    }
    byte_file file;
    if (!file.open_existing(scratch_file())) {
        std::abort();
    }
    file_source exe(file);
    // Checked again as that build, whatever detection said, as a read checks it: only a file
    // that still is that build is read.
    if (is_of_build(exe, build) != recognised) {
        std::abort();
    }
    if (recognised) {
        const executable_basic found = read_executable_basic(exe, build);
        for (const basic_minetype& mine : found.settings.mines) {
            if (!income_to_bytes(mine.income)) {
                std::abort();
            }
        }
    }
    if (bare) {
        // The block readers on their own, on a file far too short for the build's blocks:
        // each raises io_error.
        const std::function<void()> readers[] = {
            [&] { read_mines(exe, build); },
            [&] { read_enemy_groups(exe, build); },
            [&] { is_patched(exe, build); },
        };
        for (const auto& reader : readers) {
            try {
                reader();
                std::abort();
            } catch (const io_error&) {
            }
        }
    }
    return 0;
}
